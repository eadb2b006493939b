#pragma once
#include <cstdint>

// The game tempos offered once the tempo secret is unlocked, by name and
// frames per second: the in-game settings screen and the configuration tool
// list the same ones.
struct GameTempo {
    const char* name;
    int32_t fps;
};

inline constexpr GameTempo kGameTempos[] = {{"コマ送り", 2}, {"すごく遅い", 10}, {"遅い", 20}, {"普通", 40},
                                            {"速い", 60},     {"すごく速い", 80}, {"最速", 1000}};

inline constexpr int32_t kNormalTempoFps = 40;

// The tempo the game runs at: the FPS setting once the tempo secret is
// unlocked, else (and for a tempo below one frame per second) the normal one.
constexpr int32_t GameTempoFps(int32_t timeMaster, int32_t fps)
{
    return timeMaster != 0 && fps > 0 ? fps : kNormalTempoFps;
}
