// The default music player's share of a frame: the player character's two
// banana events and the per-frame Update that moves the channel ramps and
// sends what changed to the synthesiser. Goal: under 20 us a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "data/Paths.h"
#include "sound/BGMDefault.h"
#include "sound/SoundDevice.h"

namespace {

// A stage tune playing on a headless device over the built game folder.
class PlayingTune {
public:
    PlayingTune() {
        UseHeadlessSoundDevice(true);
        AddSoundUser();
        SetBaseFolder(std::string(HZ_BUILT_GAME_DIR) + "/");
        ready_ = bgm_.Init();
        bgm_.Play(2);
    }
    ~PlayingTune() {
        bgm_.Stop();
        ReleaseSoundUser();
        UseHeadlessSoundDevice(false);
    }
    bool Ready() const { return ready_; }
    CBGMDefault& Bgm() { return bgm_; }

private:
    CBGMDefault bgm_;
    bool ready_ = false;
};

// Runs frame(player, frame number) once per iteration over a playing tune.
template <class Frame>
void RunFrames(benchmark::State& state, Frame frame) {
    PlayingTune tune;
    if (!tune.Ready()) {
        state.SkipWithError("the built tunes did not load");
        return;
    }
    int number = 0;
    for (auto _ : state) {
        frame(tune.Bgm(), number++);
    }
}

// Hobun walking about: the nearest banana and the bananas' side change every
// frame, so volume and pan keep ramping and sending.
void BM_BgmFrameWhileWalking(benchmark::State& state) {
    RunFrames(state, [](CBGMDefault& bgm, int frame) {
        const double phase = frame * 0.05;
        bgm.OnEvent(3, 40000.0 * (1.0 + std::sin(phase)));
        bgm.OnEvent(4, 12.0 * std::cos(phase * 0.7));
        bgm.Update();
    });
}
BENCHMARK(BM_BgmFrameWhileWalking);

// Falling asleep and waking every 100 frames: all sixteen expression ramps move.
void BM_BgmFrameFallingAsleep(benchmark::State& state) {
    RunFrames(state, [](CBGMDefault& bgm, int frame) {
        if (frame % 100 == 0) bgm.OnEvent(frame % 200 == 0 ? 0 : 1, 0.0);
        bgm.Update();
    });
}
BENCHMARK(BM_BgmFrameFallingAsleep);

} // namespace
