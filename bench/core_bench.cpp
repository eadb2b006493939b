// Per-frame costs of the game core: drawing random numbers (world objects
// draw many per frame), polling the keys, and loading the settings file once.
#include <benchmark/benchmark.h>

#include <string>

#include "data/DataFile.h"
#include "common/KeyInput.h"
#include "common/Random.h"
#include "common/Settings.h"

namespace {

// Reports only the 'Z' code as down, so every poll sees the same unchanging keyboard and the loop
// times the polling itself.
class AlwaysUpKeyboard final : public IKeyboardState {
public:
    bool IsKeyDown(int32_t code) override { return code == 'Z'; }
};

void BM_Random(benchmark::State& state) {
    // A fixed seed gives each run the same sequence of draws, so results stay comparable between
    // runs.
    SeedRandom(4357);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Random(4096));
    }
}
BENCHMARK(BM_Random);

void BM_KeyPoll(benchmark::State& state) {
    AlwaysUpKeyboard keyboard;
    CKeyInput keys;
    const int32_t defaults[KEY_COUNT] = {};
    keys.SetKeys(defaults);
    keys.SetKeyboard(&keyboard);
    for (auto _ : state) {
        // IsHeld is read right after each Poll, so the query always follows a fresh poll of the
        // keyboard.
        keys.Poll();
        benchmark::DoNotOptimize(keys.IsHeld(KEY_JUMP));
    }
}
BENCHMARK(BM_KeyPoll);

void BM_SettingsLoad(benchmark::State& state) {
    std::string text;
    for (const char* key : {"BGM 1", "FULLSCREEN 1", "FPS 60", "BANANA 12345", "PLAYTIME 360000", "SMILES 3",
                            "KEY_JUMP 32", "KEY_ATTACK 88", "KEY_SMILE 83"}) {
        text += std::string(key) + "\r\n";
    }
    text += "CHECKSUM 0\r\n";
    // The returned name lets CSettings open the text as if it were a file; text must stay alive
    // and unchanged until the block is unregistered with the same pointer below.
    const std::string name = RegisterMemoryBlock(text.data(), static_cast<uint32_t>(text.size()));
    for (auto _ : state) {
        CSettings settings(name);
        settings.Discard();
        benchmark::DoNotOptimize(settings.BANANA);
    }
    UnregisterMemoryBlock(text.data());
}
BENCHMARK(BM_SettingsLoad);

} // namespace
