/*
 * Tests ReadMidiFile, which turns a standard MIDI file held in memory into a CMidiSong. The result
 * holds the channel events of every track merged into one list, with ticks rescaled to 768 per
 * quarter note, plus a tempo map, a meter map, a length and a level in dB. Files come from
 * MidiTuneWriter, or from RawMidiFile when the bytes must be malformed, and each malformed file
 * must return an error code and leave the event list empty. CTempoMap and CMeterMap are also
 * tested alone, for tick, sample and millisecond conversion and for finding the next beat or
 * measure.
 */
#include "sound/MidiFile.h"

#include <gtest/gtest.h>

#include "sound/MidiSong.h"
#include "tests/sound/MidiTestTunes.h"

namespace {

// Passes the vector's data and size so each case can hand in a plain byte vector.
MidiFileResult Read(const std::vector<uint8_t>& bytes, CMidiSong& song) {
    return ReadMidiFile(bytes.data(), bytes.size(), song);
}

TEST(MidiFile, MergesTracksIntoMusicTimeWithTheTempoMap) {
    // 480 ticks a quarter note: music time is 768/480 = 1.6 times the file's.
    MidiTuneWriter writer(480);
    // The tempo track sets 600000 microseconds a quarter until file tick 960, then 300000, and a
    // time signature of 3 over 2 to the power 2. The track ends at file tick 1920, which is music
    // tick 3072.
    writer.AddTrack().Tempo(0, 600000).Tempo(960, 300000).TimeSignature(0, 3, 2).End(1920);
    // Only the program change, the two note-ons and the pitch bend survive into the event list.
    // The second note-on has no status byte of its own and reuses 0x92.
    writer.AddTrack()
        .Program(0, 2, 33)
        .Event(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7})       // system exclusive: skipped
        .Event(100, {0xFF, 0x01, 0x02, 'h', 'i'})      // text: skipped
        .Event(300, {0x92, 60, 90})
        .Event(301, {62, 91})                          // running status
        .Event(480, {0xE2, 0x00, 0x50});
    CMidiSong song;
    ASSERT_EQ(Read(writer.Bytes(), song), MIDIFILE_OK);

    // Tempo and time-signature meta events feed the maps, not the event list, so exactly four
    // events remain.
    ASSERT_EQ(song.events.size(), 4u);
    EXPECT_EQ(song.events[0].tick, 0);
    EXPECT_EQ(song.events[0].status, 0xC2);
    EXPECT_EQ(song.events[0].data1, 33);
    EXPECT_EQ(song.events[1].tick, 480);  // 300 * 1.6
    EXPECT_EQ(song.events[2].tick, 481);  // 301 * 1.6 = 481.6, rounded down
    EXPECT_EQ(song.events[2].status, 0x92);
    EXPECT_EQ(song.events[2].data1, 62);
    EXPECT_EQ(song.events[2].data2, 91);
    EXPECT_EQ(song.events[3].tick, 768);
    EXPECT_EQ(song.events[3].data2, 0x50);
    // 1920 file ticks times 1.6 gives 3072.
    EXPECT_EQ(song.length, 3072);
    // Two quarter notes at 0.6 s, then two at 0.3 s.
    EXPECT_EQ(song.tempo.TickToMs(1536), 1200);
    // 1200 ms for the first 1536 ticks, plus 2 quarters at 300 ms each.
    EXPECT_EQ(song.tempo.TickToMs(3072), 1800);
    // The next measure after tick 1 in 3/4 starts at 3 times 768, which is 2304.
    EXPECT_EQ(song.meter.NextBoundary(1, false), 2304); // 3/4
}

// With SMPTE time, a second of file ticks is mapped to two quarters of 768 ticks. 1000 file ticks
// become tick 1536, which is 1000 ms. The note-off at file tick 1500 gives a length that converts
// back to 1500 ms, and the tempo event is ignored.
TEST(MidiFile, SmpteTimePlaysAtTwoQuarterNotesASecond) {
    // 25 frames of 40 ticks: 1000 ticks a second. Tempo events do not apply.
    const uint16_t division = static_cast<uint16_t>((0x100 - 25) << 8 | 40);
    MidiTuneWriter writer(division, 0);
    writer.AddTrack().Tempo(0, 100000).Note(1000, 500, 0, 60);
    CMidiSong song;
    ASSERT_EQ(Read(writer.Bytes(), song), MIDIFILE_OK);
    ASSERT_EQ(song.events.size(), 2u);
    EXPECT_EQ(song.events[0].tick, 1536);
    EXPECT_EQ(song.tempo.TickToMs(song.events[0].tick), 1000);
    EXPECT_EQ(song.tempo.TickToMs(song.length), 1500);
}

// Each malformed input must return NOT_MIDI, CORRUPT or UNSUPPORTED, and must never leave a
// partial event list behind.
TEST(MidiFile, HostileFilesAreRefusedWithoutReadingPastTheirEnd) {
    const std::vector<uint8_t> note{0x00, 0x90, 60, 100};
    // Byte 7 is the low byte of the header chunk's big-endian length, which follows the 4-byte
    // chunk id.
    auto withHeaderLength = [](uint32_t length) {
        std::vector<uint8_t> bytes = RawMidiFile(0, 1, 96, {{0x00, 0xFF, 0x2F, 0x00}});
        bytes[7] = static_cast<uint8_t>(length);
        return bytes;
    };
    // The 14-byte header plus the 4-byte track id puts the track length at bytes 18 to 21, written
    // most significant byte first.
    auto withTrackLength = [](uint32_t length) {
        std::vector<uint8_t> bytes = RawMidiFile(0, 1, 96, {{0x00, 0xFF, 0x2F, 0x00}});
        for (int i = 0; i < 4; ++i) {
            bytes[18 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        MidiFileResult expected;
    };
    // Among the rules shown: a variable-length number may use at most four bytes, a meta event
    // does not set running status, a declared track count with too few tracks present is CORRUPT,
    // and a data byte with its top bit set is refused.
    const Case cases[] = {
        {"empty", {}, MIDIFILE_NOT_MIDI},
        {"another format", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, MIDIFILE_NOT_MIDI},
        {"header of 5 bytes", withHeaderLength(5), MIDIFILE_CORRUPT},
        {"header past the end", withHeaderLength(200), MIDIFILE_CORRUPT},
        {"format 2", RawMidiFile(2, 1, 96, {note}), MIDIFILE_UNSUPPORTED},
        {"division 0", RawMidiFile(0, 1, 0, {note}), MIDIFILE_UNSUPPORTED},
        {"23 frames a second", RawMidiFile(0, 1, static_cast<uint16_t>((0x100 - 23) << 8 | 4), {note}),
         MIDIFILE_UNSUPPORTED},
        {"0 ticks a frame", RawMidiFile(0, 1, static_cast<uint16_t>((0x100 - 25) << 8), {note}),
         MIDIFILE_UNSUPPORTED},
        {"track length past the end", withTrackLength(5), MIDIFILE_CORRUPT},
        {"track length of 4 GB", withTrackLength(0xFFFFFFFF), MIDIFILE_CORRUPT},
        {"10000 tracks declared, one present", RawMidiFile(1, 10000, 96, {note}), MIDIFILE_CORRUPT},
        {"running status at the start", RawMidiFile(0, 1, 96, {{0x00, 60, 100}}), MIDIFILE_CORRUPT},
        {"running status after a meta event only", RawMidiFile(0, 1, 96, {{0x00, 0xFF, 0x01, 0x00, 0x00, 60, 1}}),
         MIDIFILE_CORRUPT},
        {"delta of five bytes", RawMidiFile(0, 1, 96, {{0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100}}),
         MIDIFILE_CORRUPT},
        {"delta cut off", RawMidiFile(0, 1, 96, {{0x00, 0x90, 60, 100, 0x81}}), MIDIFILE_CORRUPT},
        {"message cut off", RawMidiFile(0, 1, 96, {{0x00, 0x90, 60}}), MIDIFILE_CORRUPT},
        {"status byte as data", RawMidiFile(0, 1, 96, {{0x00, 0x90, 60, 0x90}}), MIDIFILE_CORRUPT},
        {"meta length past the track", RawMidiFile(0, 1, 96, {{0x00, 0xFF, 0x51, 0x7F, 0x07, 0xA1, 0x20}}),
         MIDIFILE_CORRUPT},
        {"meta length of five bytes", RawMidiFile(0, 1, 96, {{0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}}),
         MIDIFILE_CORRUPT},
        {"system exclusive past the track", RawMidiFile(0, 1, 96, {{0x00, 0xF0, 0x40, 0x7E}}), MIDIFILE_CORRUPT},
        {"system common message", RawMidiFile(0, 1, 96, {{0x00, 0xF2, 0x00, 0x00}}), MIDIFILE_CORRUPT},
    };
    // A fresh song for each case, so the emptiness check covers only that case's read.
    for (const Case& c : cases) {
        CMidiSong song;
        EXPECT_EQ(Read(c.bytes, song), c.expected) << c.what;
        EXPECT_TRUE(song.events.empty()) << c.what;
    }
}

TEST(MidiFile, OddButReadableFilesPlay) {
    CMidiSong song;
    // A tempo of 0 has no meaning: the tempo before it stays.
    MidiTuneWriter zeroTempo;
    zeroTempo.AddTrack().Tempo(0, 0).Tempo(768, 0).Note(768, 768, 0, 60);
    ASSERT_EQ(Read(zeroTempo.Bytes(), song), MIDIFILE_OK);
    // With both zero tempos ignored, the default half second a quarter stays: 1536 ticks is 1000
    // ms, which is 44100 samples at 44100 a second.
    EXPECT_EQ(song.tempo.TickToMs(1536), 1000);
    EXPECT_EQ(song.tempo.TickToSample(1536, 44100), 44100);

    // The largest delta, many times over: time stays exact and finite.
    MidiTuneWriter hugeDelta(1);
    // Division 1 multiplies every file tick by 768, so the note at file tick 0x0FFFFFFF lands near
    // 2^28 times 768, a tick that needs 64 bits.
    hugeDelta.AddTrack().Tempo(0, 1).Note(0x0FFFFFFF, 0x0FFFFFFF, 0, 60).Tempo(0x1FFFFFFE, 0xFFFFFF).End(0x2FFFFFFD);
    ASSERT_EQ(Read(hugeDelta.Bytes(), song), MIDIFILE_OK);
    EXPECT_EQ(song.events[0].tick, int64_t{0x0FFFFFFF} * 768);
    const int64_t end = song.tempo.TickToSample(song.length, 44100);
    EXPECT_GT(end, 0);
    // Converting a sample to a tick and back never lands past the sample it started from.
    EXPECT_LE(song.tempo.TickToSample(song.tempo.SampleToTick(end, 44100), 44100), end);

    // Ten thousand real tracks, with a chunk of another kind among them and
    // one track without its end event.
    std::vector<std::vector<uint8_t>> tracks(10000, std::vector<uint8_t>{0x00, 0x99, 36, 100, 0x00, 0xFF, 0x2F, 0x00});
    tracks.back() = {0x10, 0x89, 36, 0};
    std::vector<uint8_t> many = RawMidiFile(1, 10000, 96, tracks);
    const std::vector<uint8_t> alien{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2};
    // The extra chunk goes right after the 14-byte header; its declared length of 2 lets the
    // reader skip it.
    many.insert(many.begin() + 14, alien.begin(), alien.end());
    ASSERT_EQ(Read(many, song), MIDIFILE_OK);
    EXPECT_EQ(song.events.size(), 10000u);
    EXPECT_EQ(song.events.back().status, 0x89);
    // The note-off at delta 16 with division 96 becomes 16 times 768 over 96, which is 128.
    EXPECT_EQ(song.length, 16 * 8);
}

// One change to 250000 at tick 768, after the default 500000. 768 ticks at 0.5 s is 22050 samples,
// and the next 768 at 0.25 s adds 11025 to make 33075.
TEST(MidiTiming, SamplesAndTicksConvertExactlyAcrossTempoChanges) {
    CTempoMap tempo;
    tempo.AddChange(768, 250000);
    EXPECT_EQ(tempo.TickToSample(768, 44100), 22050);
    EXPECT_EQ(tempo.TickToSample(1536, 44100), 33075);
    EXPECT_EQ(tempo.TickToSample(1537, 44100), 33075 + 14); // 325.52 us = 14.36 samples
    // SampleToTick must return the tick whose sample is at or before the given sample, with the
    // following tick at or after it.
    for (int64_t sample = 0; sample < 60000; sample += 7) {
        const int64_t tick = tempo.SampleToTick(sample, 44100);
        ASSERT_LE(tempo.TickToSample(tick, 44100), sample);
        ASSERT_GE(tempo.TickToSample(tick + 1, 44100), sample);
    }
    // 500 ms covers 768 ticks at the first tempo, and 250 ms covers 768 more at the second.
    EXPECT_EQ(tempo.MsToTick(750), 1536);
}

TEST(MidiTiming, MeasuresAndBeatsFollowTheTimeSignatures) {
    CMeterMap meter;
    meter.AddChange(6144, 3, 2); // 3/4 from the third 4/4 measure
    meter.AddChange(8000, 6, 3); // 6/8 before the 3/4 measure ends
    meter.AddChange(9000, 0, 2); // no beats: ignored
    struct Case {
        int64_t tick;
        bool beat;
        int64_t expected;
    };
    // Before 6144 a 4/4 measure is 3072 ticks and a beat is 768. The 3/4 change at 6144 gives
    // beats at 6912, but its measure is cut off by the 6/8 change at 8000, which counts as a
    // boundary. In 6/8 a beat is 384 ticks and a measure is 2304, giving 8384 and 10304. A tick
    // already on a boundary returns itself.
    const Case cases[] = {
        {0, false, 0},       {1, false, 3072},    {3072, false, 3072}, {3073, true, 3840},
        {6000, false, 6144}, {6145, false, 8000}, {6145, true, 6912}, {8001, true, 8384},
        {8001, false, 10304},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meter.NextBoundary(c.tick, c.beat), c.expected) << c.tick << (c.beat ? " beat" : " measure");
    }
}

// The music compiler's level mark; other makers' sequencer events and
// marks out of range do not make a tune louder than the mark allows.
TEST(MidiFile, TheLevelMarkGivesTheTunesGain) {
    struct Case {
        const char* what;
        std::vector<uint8_t> meta;
        int levelDb;
    };
    // Builds a sequencer-specific meta event whose length byte covers one maker byte plus the
    // text.
    const auto mark = [](uint8_t maker, const std::string& text) {
        const std::string head = {'\xFF', '\x7F', static_cast<char>(1 + text.size()), static_cast<char>(maker)};
        const std::string all = head + text;
        return std::vector<uint8_t>(all.begin(), all.end());
    };
    // A level above the limit is held at kMaxLevelDb. Another maker byte, another key, or a mark
    // with no text all leave the level at 0.
    const Case cases[] = {
        {"ours", mark(0x7D, "level=11"), 11},
        {"quieter", mark(0x7D, "level=-6"), -6},
        {"too loud", mark(0x7D, "level=99"), kMaxLevelDb},
        {"another maker", mark(0x41, "level=11"), 0},
        {"another text", mark(0x7D, "gain=11"), 0},
        {"cut short", {0xFF, 0x7F, 1, 0x7D}, 0},
    };
    for (const Case& c : cases) {
        MidiTuneWriter writer;
        writer.AddTrack().Event(0, c.meta).Note(0, 768, 0, 60).End(768);
        const std::vector<uint8_t> file = writer.Bytes();
        CMidiSong song;
        // Every case still reads as a valid file; only the level differs.
        ASSERT_EQ(ReadMidiFile(file.data(), file.size(), song), MIDIFILE_OK) << c.what;
        EXPECT_EQ(song.levelDb, c.levelDb) << c.what;
    }
}

} // namespace
