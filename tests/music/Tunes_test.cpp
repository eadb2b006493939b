// The six tunes as the build writes them into the game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <cmath>

#include "sound/MidiFile.h"
#include "sound/MidiPerformance.h"
#include "sound/SoundFont.h"
#include "sound/MidiSong.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kLullaby = 15;
constexpr int kBananaPart = 5;
constexpr int kDrums = 9;
constexpr int64_t kMeasure = 4 * 768;

struct TuneInfo {
    const char* name;
    int64_t loopStart; // 0, 0: does not loop
    int64_t loopEnd;
};

constexpr TuneInfo kTunes[] = {
    {"Reset", 3072, 6144},   {"Main", 3072, 187392}, {"Geasprin", 0, 0},
    {"Clear", 12288, 24576}, {"Miss", 12288, 24576}, {"Explain", 3072, 187392},
};

struct Note {
    int channel;
    int pitch;
    int64_t start;
    int64_t end;
};

bool IsNoteOn(const MidiEvent& e) { return (e.status & 0xF0) == 0x90 && e.data2 > 0; }
bool IsNoteOff(const MidiEvent& e) { return (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0); }
bool IsControl(const MidiEvent& e, int controller) { return (e.status & 0xF0) == 0xB0 && e.data1 == controller; }

class TuneTest : public ::testing::TestWithParam<TuneInfo> {
protected:
    void SetUp() override {
        const std::vector<uint8_t> bytes =
            ReadWholeFile(std::string(HZ_BUILT_GAME_DIR) + "/resource/" + GetParam().name + ".mid");
        ASSERT_EQ(ReadMidiFile(bytes.data(), bytes.size(), song), MIDIFILE_OK);
        notes = Pair(song);
    }

    // Every note with its end; a note still sounding at the end has end -1.
    static std::vector<Note> Pair(const CMidiSong& song) {
        std::vector<Note> paired;
        std::map<std::pair<int, int>, std::vector<size_t>> open;
        for (const MidiEvent& e : song.events) {
            const std::pair<int, int> key{e.status & 0x0F, e.data1};
            if (IsNoteOn(e)) {
                open[key].push_back(paired.size());
                paired.push_back({key.first, key.second, e.tick, -1});
            } else if (IsNoteOff(e) && !open[key].empty()) {
                paired[open[key].front()].end = e.tick;
                open[key].erase(open[key].begin());
            }
        }
        return paired;
    }

    std::set<int> Channels() const {
        std::set<int> channels;
        for (const Note& n : notes) channels.insert(n.channel);
        return channels;
    }

    CMidiSong song;
    std::vector<Note> notes;
};

TEST_P(TuneTest, EndsAtItsLoopEndWithNoNoteAcrossALoopPoint) {
    const TuneInfo& tune = GetParam();
    ASSERT_FALSE(notes.empty());
    if (tune.loopEnd != 0) {
        EXPECT_LT(tune.loopStart, tune.loopEnd);
        // What lies past the loop end would never be heard.
        EXPECT_EQ(song.length, tune.loopEnd);
    }
    for (const Note& n : notes) {
        ASSERT_GE(n.end, n.start) << "channel " << n.channel << " note " << n.pitch << " at " << n.start << " never ends";
        EXPECT_LE(n.end, song.length);
        if (tune.loopEnd == 0) continue;
        // A note may stop on the loop start (replayed, it stops nothing) but
        // not on the loop end, where play turns back before the stop.
        const bool acrossStart = n.start < tune.loopStart && n.end > tune.loopStart;
        const bool acrossEnd = n.start < tune.loopEnd && n.end >= tune.loopEnd;
        EXPECT_FALSE(acrossStart || acrossEnd)
            << "channel " << n.channel << " note " << n.pitch << " from " << n.start << " to " << n.end;
    }
}

TEST_P(TuneTest, SetsEveryChannelsExpressionBeforeItsFirstNote) {
    // The player's sleep and wake ramps start from the tune's own expression.
    for (int channel : Channels()) {
        const MidiEvent* expression = nullptr;
        for (const MidiEvent& e : song.events) {
            if ((e.status & 0x0F) == channel && IsControl(e, 11)) {
                expression = &e;
                break;
            }
        }
        ASSERT_NE(expression, nullptr) << "channel " << channel;
        EXPECT_EQ(expression->tick, 0) << "channel " << channel;
        EXPECT_EQ(expression->data2, channel == kLullaby ? 0 : 100) << "channel " << channel;
    }
}

// Twenty seconds of a tune, looping, as the game's synthesiser plays it.
std::vector<float> Render(const CMidiSong& song, const TuneInfo& tune) {
    constexpr int kRate = 44100;
    std::unique_ptr<CMidiPerformance> performance = CMidiPerformance::Create(kRate, FindSoundFont());
    EXPECT_NE(performance, nullptr);
    MidiPlaySpec spec;
    spec.song = std::make_shared<CMidiSong>(song);
    spec.repeats = tune.loopEnd != 0 ? -1 : 0;
    spec.loopStart = tune.loopStart;
    spec.loopEnd = tune.loopEnd;
    performance->Start(spec);
    std::vector<float> stereo(2 * 20 * kRate, 0.0f);
    for (size_t done = 0; done < stereo.size(); done += 2 * 1024) {
        performance->MixInto(stereo.data() + done, static_cast<int>(std::min<size_t>(1024, (stereo.size() - done) / 2)), kRate);
    }
    return stereo;
}

// The tunes are mastered alike by their level marks: a main tune sits
// between -20 and -16 dBFS RMS and never reaches full scale.
TEST_P(TuneTest, PlaysAtTheCommonLevelWithoutClipping) {
    const TuneInfo& tune = GetParam();
    EXPECT_GT(song.levelDb, 0) << "the tune carries its level";
    const std::vector<float> stereo = Render(song, tune);
    double sum = 0.0;
    float peak = 0.0f;
    for (float v : stereo) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    const double rmsDb = 10.0 * std::log10(sum / stereo.size());
    EXPECT_LT(20.0 * std::log10(peak), -1.0) << tune.name;
    if (tune.loopEnd != 0) {
        EXPECT_GE(rmsDb, -20.0) << tune.name;
        EXPECT_LE(rmsDb, -16.0) << tune.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltTunes, TuneTest, ::testing::ValuesIn(kTunes),
                         [](const ::testing::TestParamInfo<TuneInfo>& info) { return std::string(info.param.name); });

class StageTuneTest : public TuneTest {};

TEST_P(StageTuneTest, BananaPartPlaysEveryMeasureAndTheLullabyFollowsTheLoop) {
    const TuneInfo& tune = GetParam();
    std::set<int64_t> bananaMeasures;
    std::set<int64_t> lullabyMeasures;
    for (const Note& n : notes) {
        if (n.channel == kBananaPart) bananaMeasures.insert(n.start / kMeasure);
        if (n.channel == kLullaby) lullabyMeasures.insert(n.start / kMeasure);
    }
    for (int64_t m = tune.loopStart / kMeasure; m < tune.loopEnd / kMeasure; ++m) {
        EXPECT_EQ(bananaMeasures.count(m), 1u) << "no banana part in measure " << m + 1;
        EXPECT_EQ(lullabyMeasures.count(m), 1u) << "no lullaby in measure " << m + 1;
    }
    EXPECT_EQ(Channels().count(kDrums), 1u);
    EXPECT_EQ((tune.loopEnd - tune.loopStart) / kMeasure, 60);
}

TEST_P(StageTuneTest, TheSpringJingleKeepsToChannelsOfItsOwn) {
    const std::vector<uint8_t> bytes = ReadWholeFile(std::string(HZ_BUILT_GAME_DIR) + "/resource/Geasprin.mid");
    CMidiSong jingle;
    ASSERT_EQ(ReadMidiFile(bytes.data(), bytes.size(), jingle), MIDIFILE_OK);
    std::set<int> used;
    for (const MidiEvent& e : song.events) used.insert(e.status & 0x0F);
    for (const MidiEvent& e : jingle.events) {
        EXPECT_EQ(used.count(e.status & 0x0F), 0u) << "channel " << (e.status & 0x0F);
    }
}

double RmsDb(const std::vector<float>& stereo, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, stereo.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(stereo[i]) * stereo[i];
    }
    return 10.0 * std::log10(sum / static_cast<double>(to - from));
}

// The loudest 400 ms (in steps of 10 ms).
double LoudestMomentDb(const std::vector<float>& stereo) {
    constexpr size_t kWindow = 2 * 17640;
    double loudest = -200.0;
    for (size_t from = 0; from + kWindow <= stereo.size(); from += 2 * 441) {
        loudest = std::max(loudest, RmsDb(stereo, from, from + kWindow));
    }
    return loudest;
}

// Balanced by ear and by measurement against the stage tune: asleep, the
// lullaby alone plays clearly softer than the tune (6 to 7 LU by EBU R128,
// 8 to 9 dB RMS); the spring jingle's loudest moment is as loud as the tune
// (its bright timbre is heard over it; about 3 dB under it by plain RMS),
// and the two together, however they fall, stay clear of full scale.
TEST_P(StageTuneTest, TheLullabyAndTheJingleKeepTheirBalanceWithTheTune) {
    const TuneInfo& tune = GetParam();
    const std::vector<float> awake = Render(song, tune);
    CMidiSong asleep = song;
    for (MidiEvent& e : asleep.events) {
        if (IsControl(e, 11)) {
            e.data2 = (e.status & 0x0F) == kLullaby ? 100 : 0;
        }
    }
    const double lullabyDb = RmsDb(Render(asleep, tune)) - RmsDb(awake);
    EXPECT_GE(lullabyDb, -10.0) << tune.name;
    EXPECT_LE(lullabyDb, -6.0) << tune.name;

    const std::vector<uint8_t> bytes = ReadWholeFile(std::string(HZ_BUILT_GAME_DIR) + "/resource/Geasprin.mid");
    CMidiSong jingle;
    ASSERT_EQ(ReadMidiFile(bytes.data(), bytes.size(), jingle), MIDIFILE_OK);
    // Over the tune the jingle plays at the tune's gain; alone, at its own.
    jingle.levelDb = song.levelDb;
    std::vector<float> overlay = Render(jingle, kTunes[2]);
    overlay.resize(2 * 2 * 44100); // it is over within two seconds
    const double jingleDb = LoudestMomentDb(overlay) - RmsDb(awake);
    EXPECT_GE(jingleDb, -4.5) << tune.name;
    EXPECT_LE(jingleDb, 1.0) << tune.name;
    float peak = 0.0f;
    for (size_t at = 0; at + overlay.size() <= awake.size(); at += 2 * 22050) {
        for (size_t i = 0; i < overlay.size(); ++i) {
            peak = std::max(peak, std::fabs(awake[at + i] + overlay[i]));
        }
    }
    EXPECT_LT(20.0 * std::log10(peak), -0.5) << tune.name;
}

INSTANTIATE_TEST_SUITE_P(StageTunes, StageTuneTest, ::testing::Values(kTunes[1], kTunes[5]),
                         [](const ::testing::TestParamInfo<TuneInfo>& info) { return std::string(info.param.name); });

} // namespace
