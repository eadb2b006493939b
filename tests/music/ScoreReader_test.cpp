/*
 * Checks that ScoreReader turns score text into notes with the expected pitches, tick positions,
 * lengths and velocities, and that each rejected text yields an error message naming the fault
 * and, where given, its line. Most texts follow the shared kHeader. Read parses a text and returns
 * the score, and Pitches lists the pitches of the first track. The last test passes a parsed score
 * through WriteSmf and reads the bytes back with ReadMidiFile.
 */
#include "ScoreReader.h"

#include <gtest/gtest.h>

#include "SmfWriter.h"
#include "sound/MidiFile.h"
#include "sound/MidiSong.h"

namespace {

using music::Note;
using music::Score;
using music::ScoreReader;

// Four setup lines with two measures of 3072 ticks each, so the tune ends at tick 6144.
constexpr const char* kHeader = "tempo 120\nlength 2\nchannel 0 program=0 range=c3-c6\ntrack 0\n";

// A parse failure fails the current test and shows the reader's message, but the score is still
// returned so that later expectations also report.
Score Read(const std::string& text) {
    Score score;
    ScoreReader reader;
    EXPECT_TRUE(reader.Read(text, score)) << reader.Error();
    return score;
}

std::vector<int> Pitches(const Score& score) {
    std::vector<int> pitches;
    for (const Note& n : score.tracks.at(0).notes) pitches.push_back(n.pitch);
    return pitches;
}

TEST(ScoreReader, MelodyTextGivesPitchesLengthsAndGates) {
    const Score score = Read(std::string(kHeader) + "o4 l8 q8 c d e-4 f+4. r8 | o5 [c e g]1 |\n");
    EXPECT_EQ(Pitches(score), (std::vector<int>{60, 62, 63, 66, 72, 76, 79}));
    const std::vector<Note>& notes = score.tracks[0].notes;
    // A quarter note is 768 ticks: c8 and d8 take 384 each and e-4 takes 768, so f+ starts at
    // 1536. Dotted, f+ lasts 1152, and with q8 it keeps that whole length. After r8 the bar closes
    // at 3072, where the chord starts, and the chord's whole note ends at 6144.
    EXPECT_EQ(notes[3].start, 1536);
    EXPECT_EQ(notes[3].end - notes[3].start, 1152);
    EXPECT_EQ(notes[4].start, 3072);
    EXPECT_EQ(notes[6].end, 6144);
}

TEST(ScoreReader, ChordPatternsFollowTheProgression) {
    const Score score = Read(
        "length 1\nchords P | C . G7 . |\nchannel 0 range=c2-c6\ntrack 0\no3 q8\ngen P 4 0 2 -1 *\n");
    // C: C3, G3; then G7 voiced from G3: its top tone F3 an octave down, then G B D F.
    EXPECT_EQ(Pitches(score), (std::vector<int>{48, 55, 53, 55, 59, 62, 65}));
}

TEST(ScoreReader, DefinitionsRepeatsAndDrumGrids) {
    const Score score = Read(
        "length 2\ndefine BEAT grid 8 |k.s.K.s.|\nchannel 9 range=c1-c6\ntrack 9\nv80\n$BEAT *2\n");
    // Upper-case K gives the same drum as k. The one-measure grid, repeated twice, fills both
    // measures.
    EXPECT_EQ(Pitches(score), (std::vector<int>{36, 38, 36, 38, 36, 38, 36, 38}));
    // The third hit, the upper-case K, is expected at 105 rather than the 80 set by v80.
    EXPECT_EQ(score.tracks[0].notes[2].velocity, 105);
    EXPECT_EQ(score.tracks[0].end, 6144);
}

TEST(ScoreReader, MistakesAreNamedWithTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"c4 |", "line 6: bar line 768 ticks into measure 1"},
        {"o2 c1", "outside the instrument's range"},
        {"c1 c1 c1", "line 6: track ch0 runs past the tune's end"},
        {"((c16)999999)999999", "runs past the tune's end"},
        {"c2. c2 r4", "across a loop point"},
        {"x4", "line 6: unexpected 'x'"},
        {"$NOTHING", "nothing defined as $NOTHING"},
        {"gen Nowhere 4 0", "no chords named Nowhere"},
        {"grid 16 |z|", "unknown drum 'z'"},
        {"c5", "1/5 does not fit"},
        {"(c4", "'(' without ')'"},
    };
    for (const auto& c : cases) {
        Score score;
        ScoreReader reader;
        EXPECT_FALSE(reader.Read(std::string(kHeader) + "loop 2 2\n" + c.text + "\n", score)) << c.text;
        EXPECT_NE(reader.Error().find(c.error), std::string::npos) << c.text << ": " << reader.Error();
    }
    // One reader and score are reused for three texts, and each is expected to fail with its own
    // message.
    Score score;
    ScoreReader reader;
    EXPECT_FALSE(reader.Read("length 1\ntrack 3\n", score));
    EXPECT_NE(reader.Error().find("before its channel line"), std::string::npos);
    EXPECT_FALSE(reader.Read("length 99999\n", score));
    EXPECT_NE(reader.Error().find("more than 10000 measures"), std::string::npos);
    EXPECT_FALSE(reader.Read("chords X | C . H . |\n", score));
    EXPECT_NE(reader.Error().find("unknown chord H"), std::string::npos);
}

TEST(SmfWriter, TheWrittenFileReadsBackWithNotesStoppingBeforeTheLoopEnd) {
    const Score score = Read(std::string(kHeader) + "loop 2 2\nq8 c1 e1\n");
    const std::vector<uint8_t> bytes = music::WriteSmf(score, "t");
    CMidiSong song;
    ASSERT_EQ(ReadMidiFile(bytes.data(), bytes.size(), song), MIDIFILE_OK);
    EXPECT_EQ(song.length, 6144);
    std::vector<std::pair<int64_t, int>> notes; // tick, +pitch on / -pitch off
    bool programFirst = false;
    for (const MidiEvent& e : song.events) {
        // This stays true only when the last channel-0 program change comes before every note
        // event.
        if (e.status == 0xC0) programFirst = notes.empty();
        if ((e.status & 0xF0) == 0x90) notes.push_back({e.tick, e.data1});
        if ((e.status & 0xF0) == 0x80) notes.push_back({e.tick, -e.data1});
    }
    EXPECT_TRUE(programFirst);
    // The first note stops at 3072, where the second starts. The last stops at 6143, one tick
    // short of the song's 6144-tick length.
    const std::vector<std::pair<int64_t, int>> expected{{0, 60}, {3072, -60}, {3072, 64}, {6143, -64}};
    EXPECT_EQ(notes, expected);
}

} // namespace
