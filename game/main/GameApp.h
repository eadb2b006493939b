#pragma once
#include <cstdint>
#include <string>

#include "platform/sdl/Application.h"

// The game's application: its window, and the game main object run inside
// the application's main thread.
class CGameApp : public CApplication {
public:
    // startTime: the clock when the program started, for the loop figures.
    CGameApp(std::string commandText, uint32_t startTime);

    int OnPreCreate(CWindowSettings& settings) override;
    void MainThread() override;

private:
    std::string commandText_;
    uint32_t startTime_;
};
