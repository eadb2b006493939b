// The time a change of tune takes on the game thread (BGM Play: the old
// tune's stop and the new one's start), on the game's own SDL audio output
// (its dummy driver pulls in real time, as a sound card does), so that the
// stream and synthesiser threads work meanwhile, at the priority SDL gives.
// Goal: under 5 ms whatever the file. Counters: the median, 99th percentile
// and longest wall time of one Play, the longest CPU time of the game thread
// in one Play, how often Play waited (voluntary context switches: a lock, a
// join) and was preempted, the same two for the longest Play alone (which
// tell a wait for a lock from a wait for a core), and the load average.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/Paths.h"
#include "platform/sdl/SdlAudio.h"
#include "sound/AudioPlatform.h"
#include "sound/BGMDefault.h"
#include "sound/BGMUser.h"
#include "sound/ISoundOutput.h"
#include "sound/SoundDevice.h"
#include "tests/support/RunProgram.h"

namespace {

// The user's music: a ten-minute WAV, five minutes of MP3, three of Ogg
// Vorbis and of FLAC, and a MIDI tune; and the BGM.dat (CR LF lines) naming them for the
// stage tunes 2 to 6. Made once and kept for later runs (about 120 MB).
const std::string& MusicFolder() {
    static std::string folder;
    const std::string at = "/tmp/hz_bgm_play_bench";
    if (!folder.empty() || std::ifstream(at + "/BGM.dat").good()) {
        folder = at;
        return folder;
    }
    if (!RunProgram({"mkdir", "-p", at})) {
        return folder;
    }
    auto chord = [](const std::string& file, const char* seconds) {
        return RunProgram({"sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", file, "synth", seconds, "sine",
                           "220", "sine", "277", "tremolo", "3", "vol", "0.5"});
    };
    const bool ready = chord(at + "/long.wav", "600") && chord(at + "/five.wav", "300") &&
                       RunProgram({"lame", "--quiet", "-b", "128", at + "/five.wav", at + "/five.mp3"}) &&
                       RunProgram({"rm", at + "/five.wav"}) &&
                       chord(at + "/three.ogg", "180") && chord(at + "/three.flac", "180") &&
                       RunProgram({"cp", std::string(HZ_BUILT_GAME_DIR) + "/resource/Main.mid", at + "/tune.mid"});
    if (!ready) {
        return folder;
    }
    std::ofstream list(at + "/BGM.dat");
    list << "GAMEHOBUN \"" << at << "/long.wav\" LOOP\r\n"
         << "GAMEBANANA \"" << at << "/five.mp3\" LOOP\r\n"
         << "GAMENEEDLE \"" << at << "/three.ogg\" LOOP\r\n"
         << "GAMEGEASPRIN \"" << at << "/three.flac\" LOOP\r\n"
         << "GAMEWIND \"" << at << "/tune.mid\" LOOP\r\n";
    folder = at;
    return folder;
}

// Voluntary and involuntary context switches of the calling thread so far.
std::pair<long, long> ContextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Plays the tunes in turn, `gap` ms apart, timing each Play.
template <class Player>
void TimeTuneChanges(benchmark::State& state, Player& player, const std::vector<int>& tunes) {
    const auto gap = std::chrono::milliseconds(state.range(0));
    std::vector<double> wall;
    double longestCpu = 0.0;
    long waits = 0;
    long preemptions = 0;
    std::pair<long, long> longestSwitches;
    double longest = 0.0;
    size_t next = 0;
    for (auto _ : state) {
        const std::pair<long, long> switches = ContextSwitches();
        const double cpuBefore = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        player.Play(tunes[next++ % tunes.size()]);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longestCpu = std::max(longestCpu, ThreadCpuMs() - cpuBefore);
        const std::pair<long, long> after = ContextSwitches();
        const std::pair<long, long> these{after.first - switches.first, after.second - switches.second};
        waits += these.first;
        preemptions += these.second;
        if (took > longest) {
            longest = took;
            longestSwitches = these;
        }
        state.SetIterationTime(took);
        wall.push_back(took * 1e3);
        std::this_thread::sleep_for(gap);
    }
    std::sort(wall.begin(), wall.end());
    double load[1] = {0.0};
    getloadavg(load, 1);
    state.counters["p50_ms"] = wall[wall.size() / 2];
    state.counters["p99_ms"] = wall[wall.size() * 99 / 100];
    state.counters["max_ms"] = wall.back();
    state.counters["max_cpu_ms"] = longestCpu;
    state.counters["load1"] = load[0];
    state.counters["waits"] = static_cast<double>(waits);
    state.counters["preempted"] = static_cast<double>(preemptions);
    state.counters["max_waits"] = static_cast<double>(longestSwitches.first);
    state.counters["max_preempted"] = static_cast<double>(longestSwitches.second);
}

// The game's audio output for one benchmark.
struct PacedDevice {
    PacedDevice() {
        // A driver already chosen stays: SDL_AUDIODRIVER=disk records the run.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SetAudioPlatform(&SdlAudioPlatform());
        AddSoundUser();
    }
    ~PacedDevice() {
        ReleaseSoundUser();
        SetAudioPlatform(nullptr);
        SetBaseFolderToCurrent();
    }
};

void BM_UserMusicTuneChange(benchmark::State& state) {
    const std::string& folder = MusicFolder();
    if (folder.empty()) {
        state.SkipWithError("sox, lame and the built game folder are needed");
        return;
    }
    PacedDevice device;
    CBGMUser bgm(folder + "/BGM.dat");
    bgm.Init();
    for (int tune = 2; tune <= 6; ++tune) {
        if (bgm.GetSlot(tune) == nullptr) {
            state.SkipWithError("a music file did not open");
            return;
        }
    }
    TimeTuneChanges(state, bgm, {2, 3, 4, 5, 6});
    if (!bgm.GetSlot(bgm.GetTune())->IsPlay()) {
        state.SkipWithError("the last tune is not playing");
    }
    bgm.Stop();
}
BENCHMARK(BM_UserMusicTuneChange)->Arg(100)->Arg(0)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DefaultMusicTuneChange(benchmark::State& state) {
    PacedDevice device;
    SetBaseFolder(std::string(HZ_BUILT_GAME_DIR) + "/");
    CBGMDefault bgm;
    if (!bgm.Init()) {
        state.SkipWithError("the built tunes did not load");
        return;
    }
    TimeTuneChanges(state, bgm, {2, 11, 13, 15});
    bgm.Stop();
}
BENCHMARK(BM_DefaultMusicTuneChange)->Arg(100)->Arg(0)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
