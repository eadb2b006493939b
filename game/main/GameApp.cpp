#include "game/main/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "game/GameMain.h"
#include "game/main/GameWindow.h"
#include "platform/sdl/AppManager.h"

namespace {

// The game main object as the thread's main object.
class CGameRun : public CMainObject {
public:
    CGameRun(IGameWindow& window, CommandLine command) : game_(window), command_(std::move(command)) {}
    void Main() override { game_.Main(command_); }
    CGameMain& Game() { return game_; }

private:
    CGameMain game_;
    CommandLine command_;
};

// HZ_EXIT_AFTER_FRAMES=N: the loop ends after N frames and the loop figures
// go to stderr, for the frame-rate benchmark. HZ_CAPTURE_AT_EXIT=1 also saves
// the last frame as the next screenshot.
uint32_t FrameLimitFromEnvironment() {
    const char* text = std::getenv("HZ_EXIT_AFTER_FRAMES");
    if (text == nullptr) {
        return 0;
    }
    const long frames = std::strtol(text, nullptr, 10);
    return frames > 0 ? static_cast<uint32_t>(frames) : 0;
}

void ReportFrameStats(const FrameStats& stats, uint32_t startTime) {
    const uint32_t span = stats.lastFrame - stats.firstFrame;
    const double interval = stats.frames > 1 ? static_cast<double>(span) / (stats.frames - 1) : 0.0;
    std::fprintf(stderr, "frames %u\nmean frame interval %.3f ms\nframes per second %.1f\nfirst frame after %u ms\n",
                 stats.frames, interval, interval > 0.0 ? 1000.0 / interval : 0.0, stats.firstPresent - startTime);
}

} // namespace

CGameApp::CGameApp(CommandLine command, uint32_t startTime) : command_(std::move(command)), startTime_(startTime) {}

int CGameApp::OnPreCreate(CWindowSettings& settings) {
    settings.caption = CGameMain::kWindowCaption;
    settings.className = "hobunz";
    settings.width = 320;
    settings.height = 240;
    // A resizable frame: the picture grows by whole factors with the window.
    settings.style = 0x00CA0000 | CWindowSettings::kThickFrame;
    return 0;
}

void CGameApp::MainThread() {
    CGameWindow window(*this);
    CGameRun run(window, command_);
    const uint32_t frameLimit = FrameLimitFromEnvironment();
    const char* capture = std::getenv("HZ_CAPTURE_AT_EXIT");
    run.Game().SetFrameLimit(frameLimit, capture != nullptr && std::string(capture) == "1");
    run.Main();
    if (frameLimit != 0) {
        ReportFrameStats(run.Game().GetFrameStats(), startTime_);
    }
}
