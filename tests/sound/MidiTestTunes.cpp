/*
 * Builds Standard MIDI Files byte by byte for the sound tests, and turns them into songs,
 * performances and measured audio. A Track keeps its events at absolute ticks in the order added.
 * Bytes sorts each track by tick, writes each tick as a variable-length delta from the one before,
 * and ends the track at its End tick or at its last event, whichever is later. RawMidiFile wraps
 * the header fields and the track bodies in chunks. SongOf, MakePerformance, Pull and Peak report
 * failures through gtest and feed the tests' timing checks.
 */
#include "tests/sound/MidiTestTunes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sound/MidiFile.h"
#include "sound/MidiPerformance.h"
#include "sound/MidiSong.h"
#include "sound/SoundFont.h"

namespace {
// Writes the low `bytes` bytes of `value`, most significant first: 0x0300 with 2 gives 03 00.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// A 4-character id, a 4-byte big-endian body length, then the body. `id` must have at least four
// characters.
void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    PutBigEndian(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}
} // namespace

// Seven bits a byte, most significant group first, with the high bit set on all bytes but the
// last. For 200 = 1·128 + 72 this gives 0x81 0x48; 0 gives a single 0x00.
std::vector<uint8_t> VariableLength(uint32_t value) {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0) {
        bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    }
    return bytes;
}

// trackCount is written as given, whatever the number of bodies.
std::vector<uint8_t> RawMidiFile(uint16_t format, uint16_t trackCount, uint16_t division,
                                 const std::vector<std::vector<uint8_t>>& trackBodies) {
    std::vector<uint8_t> header;
    PutBigEndian(header, format, 2);
    PutBigEndian(header, trackCount, 2);
    PutBigEndian(header, division, 2);
    std::vector<uint8_t> file;
    PutChunk(file, "MThd", header);
    for (const std::vector<uint8_t>& body : trackBodies) {
        PutChunk(file, "MTrk", body);
    }
    return file;
}

// end_ follows the latest event, so the end-of-track event never comes before one.
MidiTuneWriter::Track& MidiTuneWriter::Track::Event(uint32_t tick, std::vector<uint8_t> bytes) {
    events_.push_back(Timed{tick, std::move(bytes)});
    end_ = std::max(end_, tick);
    return *this;
}

// Meta event 0x51 with three bytes: the tempo's low 24 bits, high byte first.
MidiTuneWriter::Track& MidiTuneWriter::Track::Tempo(uint32_t tick, uint32_t micros) {
    return Event(tick, {0xFF, 0x51, 0x03, static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
                        static_cast<uint8_t>(micros)});
}

// Meta event 0x58: numerator, denominator as a power of two, then the standard 24 clocks a click
// and 8 thirty-second notes a quarter.
MidiTuneWriter::Track& MidiTuneWriter::Track::TimeSignature(uint32_t tick, uint8_t numerator, uint8_t power) {
    return Event(tick, {0xFF, 0x58, 0x04, numerator, power, 24, 8});
}

// The channel is ORed into the status byte, so it must be 0 to 15.
MidiTuneWriter::Track& MidiTuneWriter::Track::Program(uint32_t tick, int channel, int program) {
    return Event(tick, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
}

MidiTuneWriter::Track& MidiTuneWriter::Track::Control(uint32_t tick, int channel, int controller, int value) {
    return Event(tick, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller),
                        static_cast<uint8_t>(value)});
}

// A note-on at `tick` and a note-off with velocity 0 at tick + length. The off event also moves
// end_.
MidiTuneWriter::Track& MidiTuneWriter::Track::Note(uint32_t tick, uint32_t length, int channel, int key,
                                                   int velocity) {
    Event(tick, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
    return Event(tick + length, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
}

// Overrides end_, even to a tick before some events. Bytes then ends the track at the last event.
MidiTuneWriter::Track& MidiTuneWriter::Track::End(uint32_t tick) {
    end_ = tick;
    return *this;
}

// Returns a reference into tracks_. Adding another track can reallocate the vector, so a track's
// chain of calls must finish before the next AddTrack.
MidiTuneWriter::Track& MidiTuneWriter::AddTrack() { return tracks_.emplace_back(); }

// Works on a copy of each track's events, so the writer is left unchanged and Bytes can be called
// again.
std::vector<uint8_t> MidiTuneWriter::Bytes() const {
    std::vector<std::vector<uint8_t>> bodies;
    for (const Track& track : tracks_) {
        std::vector<Track::Timed> events = track.events_;
        // A stable sort keeps events on the same tick in the order added, such as a program change
        // before a note at tick 0.
        std::stable_sort(events.begin(), events.end(),
                         [](const Track::Timed& a, const Track::Timed& b) { return a.tick < b.tick; });
        std::vector<uint8_t> body;
        uint32_t last = 0;
        for (const Track::Timed& event : events) {
            const std::vector<uint8_t> delta = VariableLength(event.tick - last);
            body.insert(body.end(), delta.begin(), delta.end());
            body.insert(body.end(), event.bytes.begin(), event.bytes.end());
            last = event.tick;
        }
        // When End is before the last event the delta is 0 and the track ends at that event.
        const std::vector<uint8_t> delta = VariableLength(std::max(track.end_, last) - last);
        body.insert(body.end(), delta.begin(), delta.end());
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        bodies.push_back(std::move(body));
    }
    return RawMidiFile(format_, static_cast<uint16_t>(tracks_.size()), division_, bodies);
}

// A parse failure is reported, and the song is returned all the same.
std::shared_ptr<const CMidiSong> SongOf(const MidiTuneWriter& writer) {
    const std::vector<uint8_t> bytes = writer.Bytes();
    auto song = std::make_shared<CMidiSong>();
    EXPECT_EQ(ReadMidiFile(bytes.data(), bytes.size(), *song), MIDIFILE_OK);
    return song;
}

// At 44100 Hz. On failure it reports and returns null, so callers ASSERT before use.
std::shared_ptr<CMidiPerformance> MakePerformance() {
    std::shared_ptr<CMidiPerformance> performance = CMidiPerformance::Create(44100, FindSoundFont());
    EXPECT_NE(performance, nullptr) << "the General MIDI soundfont scripts/setup installs";
    return performance;
}

// Zero-filled, so the result holds only the performance's output. Each MixInto call gets at most
// `piece` frames, the last one the remainder; `piece` must be positive or the loop never ends.
std::vector<float> Pull(CMidiPerformance& performance, int frames, int piece) {
    std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
    for (int done = 0; done < frames; done += piece) {
        performance.MixInto(stereo.data() + 2 * done, std::min(piece, frames - done), 44100);
    }
    return stereo;
}

// Takes the absolute value of both channels. Ranges past the end are cut to the data, and an empty
// range gives 0.
float Peak(const std::vector<float>& stereo, int64_t from, int64_t to) {
    float peak = 0.0f;
    for (size_t i = static_cast<size_t>(from) * 2; i < static_cast<size_t>(to) * 2 && i < stereo.size(); ++i) {
        peak = std::max(peak, std::fabs(stereo[i]));
    }
    return peak;
}
