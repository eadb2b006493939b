// One second of a dense General MIDI tune (15 melodic channels and drums, some
// 35 voices at once) at 44.1 kHz stereo: through the whole MIDI performance,
// and through FluidSynth alone with the same notes, to show its share.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "sound/MidiPerformance.h"
#include "sound/MidiSong.h"
#include "sound/SoundFont.h"

namespace {

constexpr int kRate = 44100;
constexpr int kPiece = 512; // what an audio callback asks for at a time
// An eighth note in ticks, so the tune holds 6144 / 384 = 16 eighth steps.
constexpr int64_t kEighth = 384;
constexpr int64_t kTuneTicks = 8 * 768; // two measures, four seconds

// Adds a note-on at tick and a matching note-off with velocity 0, length ticks later, on the same
// channel and key.
void AddNote(std::vector<MidiEvent>& events, int64_t tick, int64_t length, int channel, int key, int velocity) {
    events.push_back(MidiEvent{tick, static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                               static_cast<uint8_t>(velocity)});
    events.push_back(MidiEvent{tick + length, static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
}

// Every melodic channel plays a short note every second quarter on its own
// instrument, half of them on each beat; the drums play hi-hat eighths with
// kick and snare.
std::shared_ptr<const CMidiSong> DenseTune() {
    auto song = std::make_shared<CMidiSong>();
    std::vector<MidiEvent>& events = song->events;
    for (int channel = 0; channel < 16; ++channel) {
        // Channel 9 is the General MIDI drum channel, so it gets no program change or controller
        // here.
        if (channel == 9) {
            continue;
        }
        events.push_back(MidiEvent{0, static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(channel * 8), 0});
        // Controller 10 is pan, so the channels spread from 0 to 120 in steps of 8; each also
        // takes program channel * 8.
        events.push_back(MidiEvent{0, static_cast<uint8_t>(0xB0 | channel), 10, static_cast<uint8_t>(channel * 8)});
    }
    for (int64_t tick = 0; tick < kTuneTicks; tick += kEighth) {
        const int step = static_cast<int>(tick / kEighth);
        for (int channel = 0; channel < 16; ++channel) {
            // Only even steps play, and on each one only the channels matching step / 2 in parity:
            // step 0 sounds the even channels, step 2 the odd ones. Keys run from 40 to 75;
            // channel 2 at step 4 plays 40 + 14 = 54.
            if (channel != 9 && (step / 2 + channel) % 2 == 0 && step % 2 == 0) {
                AddNote(events, tick, kEighth / 2, channel, 40 + (channel * 3 + step * 2) % 36, 70);
            }
        }
        AddNote(events, tick, 48, 9, 42, 80);
        // Hi-hat 42 on every eighth, kick 36 on even steps and snare 38 on odd ones, each 48 ticks
        // long.
        AddNote(events, tick, 48, 9, step % 2 == 0 ? 36 : 38, 100);
    }
    // A stable sort keeps insertion order within a tick, so the program and pan events pushed
    // first still come before the notes at tick 0.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    song->length = kTuneTicks;
    return song;
}

void BM_DenseTuneThroughThePerformance(benchmark::State& state) {
    std::unique_ptr<CMidiPerformance> performance = CMidiPerformance::Create(kRate, FindSoundFont());
    if (performance == nullptr) {
        state.SkipWithError("no soundfont");
        return;
    }
    MidiPlaySpec spec;
    spec.song = DenseTune();
    spec.repeats = -1;
    performance->Start(spec);
    std::vector<float> mix(2 * kPiece);
    for (auto _ : state) {
        // 44100 frames in pieces of 512: 86 full pieces and a final one of 68.
        for (int done = 0; done < kRate; done += kPiece) {
            std::fill(mix.begin(), mix.end(), 0.0f);
            performance->MixInto(mix.data(), std::min(kPiece, kRate - done), kRate);
        }
        benchmark::DoNotOptimize(mix.data());
    }
    state.SetLabel("one second of audio per iteration");
}
BENCHMARK(BM_DenseTuneThroughThePerformance)->Unit(benchmark::kMillisecond);

// The same notes sent to FluidSynth at the start of each of its blocks.
void BM_DenseTuneInFluidSynthAlone(benchmark::State& state) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(settings, "synth.gain", CMidiPerformance::kSynthGain);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, FindSoundFont().c_str(), 1) == FLUID_FAILED) {
        state.SkipWithError("no soundfont");
        return;
    }
    const std::shared_ptr<const CMidiSong> song = DenseTune();
    const int64_t tuneSamples = song->tempo.TickToSample(kTuneTicks, kRate);
    std::vector<float> block(2 * 64);
    size_t next = 0;
    int64_t now = 0;
    int64_t voiceSum = 0;
    int64_t blocks = 0;
    for (auto _ : state) {
        // Blocks of 64 frames; 690 of them run per iteration, 44160 frames. now carries over
        // between iterations, so the tune continues where the previous iteration stopped.
        for (int done = 0; done < kRate; done += 64, now += 64) {
            // Past the tune's end, both the clock and the event index go back to the start,
            // looping the tune.
            if (now >= tuneSamples) {
                now = 0;
                next = 0;
            }
            // Each event is sent before the block whose start is nearest to it: an event at sample
            // 100 is not sent at block 64 (100 < 96 fails) and is sent at block 128.
            for (; next < song->events.size() && song->tempo.TickToSample(song->events[next].tick, kRate) < now + 32; ++next) {
                const MidiEvent& event = song->events[next];
                const int channel = event.status & 0x0F;
                switch (event.status & 0xF0) {
                case 0x90: fluid_synth_noteon(synth, channel, event.data1, event.data2); break;
                case 0x80: fluid_synth_noteoff(synth, channel, event.data1); break;
                case 0xB0: fluid_synth_cc(synth, channel, event.data1, event.data2); break;
                case 0xC0: fluid_synth_program_change(synth, channel, event.data1); break;
                default: break;
                }
            }
            // Writes the stereo block interleaved into one buffer: left at offset 0 and right at
            // offset 1, each with a stride of 2.
            fluid_synth_write_float(synth, 64, block.data(), 0, 2, block.data(), 1, 2);
            // Summed per block so the counter below reports the average number of active voices.
            voiceSum += fluid_synth_get_active_voice_count(synth);
            ++blocks;
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = blocks > 0 ? static_cast<double>(voiceSum) / static_cast<double>(blocks) : 0.0;
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}
BENCHMARK(BM_DenseTuneInFluidSynthAlone)->Unit(benchmark::kMillisecond);

} // namespace
