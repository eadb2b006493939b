#pragma once
#include <cstdint>

#include "game/CommandLine.h"

#include "platform/sdl/Application.h"

// The game's application: its window, and the game main object run inside
// the application's main thread.
class CGameApp : public CApplication {
public:
    // startTime: the clock when the program started, for the loop figures.
    CGameApp(CommandLine command, uint32_t startTime);

    int OnPreCreate(CWindowSettings& settings) override;
    void MainThread() override;

private:
    CommandLine command_;
    uint32_t startTime_;
};
