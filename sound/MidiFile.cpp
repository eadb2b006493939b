/*
 * Parses a Standard MIDI File into a CMidiSong. The header picks a time scale. Each track chunk
 * goes through a TrackReader, which appends channel messages to the song's events and collects
 * tempo and time-signature changes. Afterwards everything is merged by tick, and the changes are
 * fed to the song's tempo and meter maps. Any failure returns an error code and leaves the
 * caller's song empty, because the parse fills a separate song first.
 */
#include "sound/MidiFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sound/MidiSong.h"

namespace {

// Far beyond any tune, and small enough that music time times any tempo and
// rate stays inside the tempo map's arithmetic.
constexpr int64_t kMaxTick = int64_t{1} << 48;

constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kSysEx = 0xF0;
constexpr uint8_t kSysExContinue = 0xF7;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaTimeSignature = 0x58;
constexpr uint8_t kMetaSequencer = 0x7F;
constexpr uint8_t kNonCommercialMaker = 0x7D;

uint32_t ReadBigEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = value << 8 | p[i];
    }
    return value;
}

// File ticks to music time: ticks * numerator / denominator.
struct TimeScale {
    int64_t numerator;
    int64_t denominator;
    bool smpte;

    int64_t ToMusicTime(uint64_t fileTicks) const {
        // The product goes through 128 bits so a large tick sum cannot wrap before the division,
        // and anything past kMaxTick is held there. With a division of 96, 96 file ticks give
        // kTicksPerQuarter, one quarter note.
        const unsigned __int128 scaled = static_cast<unsigned __int128>(fileTicks) * numerator / denominator;
        return scaled > static_cast<unsigned __int128>(kMaxTick) ? kMaxTick : static_cast<int64_t>(scaled);
    }
};

// SMPTE time has no quarter notes: it plays as music time at the default
// tempo (two quarter notes a second).
bool MakeTimeScale(uint16_t division, TimeScale& scale) {
    // Bit 15 clear means the division is ticks per quarter note; a zero division is refused, and
    // so is a zero ticksPerFrame below, because either would be the divisor in ToMusicTime.
    if ((division & 0x8000) == 0) {
        scale = TimeScale{CTempoMap::kTicksPerQuarter, division, false};
        return division != 0;
    }
    // Bit 15 set means the high byte is the negated frame rate and the low byte is ticks per
    // frame. At 25 frames and 40 ticks a frame, 1000 file ticks are one second, scaled to 2 *
    // kTicksPerQuarter, two quarters.
    const int framesPerSecond = -static_cast<int8_t>(division >> 8);
    const int ticksPerFrame = division & 0xFF;
    const int64_t ticksPerQuarterSecond = 2 * CTempoMap::kTicksPerQuarter;
    switch (framesPerSecond) {
    case 24:
    case 25:
    case 30:
        scale = TimeScale{ticksPerQuarterSecond, int64_t{framesPerSecond} * ticksPerFrame, true};
        break;
    case 29: // 29.97 frames a second
        // Scaled by 100 to stay in integers: 2997 * ticksPerFrame file ticks are 100 seconds,
        // which is 200 quarter notes.
        scale = TimeScale{ticksPerQuarterSecond * 100, int64_t{2997} * ticksPerFrame, true};
        break;
    default:
        return false;
    }
    return ticksPerFrame != 0;
}

struct TempoChange {
    int64_t tick;
    uint32_t tempo;
};
struct MeterChange {
    int64_t tick;
    int numerator;
    int denominatorPower;
};

// Reads one track chunk's events, checking every length against the chunk.
class TrackReader {
public:
    // `scale_` is held by reference, so the TimeScale must outlive the reader; ReadInto keeps it
    // for the whole parse.
    TrackReader(const uint8_t* data, size_t size, const TimeScale& scale) : p_(data), end_(data + size), scale_(scale) {}

    bool Read(CMidiSong& song, std::vector<TempoChange>& tempos, std::vector<MeterChange>& meters) {
        while (p_ < end_) {
            uint32_t delta = 0;
            if (!ReadNumber(delta)) {
                return false;
            }
            // Deltas add up in file ticks and each event converts the running sum, so rounding
            // never accumulates. Every event, end of track included, can stretch the song's
            // length.
            fileTicks_ += delta;
            const int64_t tick = scale_.ToMusicTime(fileTicks_);
            song.length = std::max(song.length, tick);
            uint8_t status = 0;
            if (!ReadByte(status)) {
                return false;
            }
            if (status == kMetaEvent) {
                bool endOfTrack = false;
                if (!ReadMeta(tick, song, tempos, meters, endOfTrack)) {
                    return false;
                }
                if (endOfTrack) {
                    return true;
                }
            } else if (status == kSysEx || status == kSysExContinue) {
                if (!SkipSized()) {
                    return false;
                }
            } else if (!ReadChannelMessage(status, tick, song.events)) {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadByte(uint8_t& value) {
        if (p_ >= end_) {
            return false;
        }
        value = *p_++;
        return true;
    }

    // A variable-length quantity of at most four bytes.
    bool ReadNumber(uint32_t& value) {
        value = 0;
        // Seven bits per byte, with the high bit meaning more follows. A value needing a fifth
        // byte, past 2^28 - 1, counts as corrupt.
        for (int i = 0; i < 4; ++i) {
            uint8_t byte = 0;
            if (!ReadByte(byte)) {
                return false;
            }
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }

    bool ReadSized(const uint8_t*& data, uint32_t& length) {
        // The length must fit in the bytes left in the chunk. The returned pointer points into the
        // chunk and is not a copy.
        if (!ReadNumber(length) || length > static_cast<size_t>(end_ - p_)) {
            return false;
        }
        data = p_;
        p_ += length;
        return true;
    }

    bool SkipSized() {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        return ReadSized(data, length);
    }

    bool ReadMeta(int64_t tick, CMidiSong& song, std::vector<TempoChange>& tempos, std::vector<MeterChange>& meters,
                  bool& endOfTrack) {
        uint8_t type = 0;
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!ReadByte(type) || !ReadSized(data, length)) {
            return false;
        }
        if (type == kMetaEndOfTrack) {
            endOfTrack = true;
        } else if (type == kMetaTempo && length >= 3 && !scale_.smpte) {
            tempos.push_back(TempoChange{tick, ReadBigEndian(data, 3)});
        } else if (type == kMetaTimeSignature && length >= 2) {
            // The numerator and denominator power are passed on unchecked; CMeterMap::AddChange
            // drops values it cannot use.
            meters.push_back(MeterChange{tick, data[0], data[1]});
        } else if (type == kMetaSequencer) {
            ReadLevelMark(data, length, song);
        }
        return true;
    }

    static void ReadLevelMark(const uint8_t* data, uint32_t length, CMidiSong& song) {
        // A mark counts only after the maker byte and the full kLevelMark text, whose terminator
        // is not compared. The rest is read as a decimal level and clamped to plus or minus
        // kMaxLevelDb.
        const size_t markLength = sizeof kLevelMark - 1;
        if (length < 1 + markLength || data[0] != kNonCommercialMaker ||
            std::memcmp(data + 1, kLevelMark, markLength) != 0) {
            return;
        }
        const std::string number(reinterpret_cast<const char*>(data) + 1 + markLength, length - 1 - markLength);
        const long level = std::strtol(number.c_str(), nullptr, 10);
        song.levelDb = static_cast<int>(std::clamp<long>(level, -kMaxLevelDb, kMaxLevelDb));
    }

    // Running status: a data byte where a status is expected repeats the last
    // channel message's status; there must have been one.
    bool ReadChannelMessage(uint8_t status, int64_t tick, std::vector<MidiEvent>& events) {
        MidiEvent event{tick, status, 0, 0};
        bool haveFirst = false;
        // Running status survives meta and system exclusive events in this track, since only
        // channel messages change it.
        if (status < 0x80) {
            if (runningStatus_ == 0) {
                return false;
            }
            event.status = runningStatus_;
            event.data1 = status;
            haveFirst = true;
        } else if (status >= 0xF0) {
            return false;
        }
        runningStatus_ = event.status;
        const uint8_t kind = event.status & 0xF0;
        // Program change and channel pressure carry one data byte; every other channel message
        // carries two.
        const bool twoDataBytes = kind != 0xC0 && kind != 0xD0;
        if (!haveFirst && !ReadDataByte(event.data1)) {
            return false;
        }
        if (twoDataBytes && !ReadDataByte(event.data2)) {
            return false;
        }
        events.push_back(event);
        return true;
    }

    bool ReadDataByte(uint8_t& value) { return ReadByte(value) && value < 0x80; }

    const uint8_t* p_;
    const uint8_t* end_;
    const TimeScale& scale_;
    uint64_t fileTicks_ = 0;
    uint8_t runningStatus_ = 0;
};

template <typename Change>
void SortByTick(std::vector<Change>& changes) {
    // The sort is stable, so changes at the same tick keep file order and the last one read is
    // applied last.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.tick < b.tick; });
}

} // namespace

namespace {

MidiFileResult ReadInto(const uint8_t* data, size_t size, CMidiSong& song) {
    if (data == nullptr || size < 14 || std::memcmp(data, "MThd", 4) != 0) {
        return MIDIFILE_NOT_MIDI;
    }
    const uint32_t headerLength = ReadBigEndian(data + 4, 4);
    // size is at least 14 here, so size - 8 cannot wrap. A longer header is allowed, and its extra
    // bytes are skipped.
    if (headerLength < 6 || headerLength > size - 8) {
        return MIDIFILE_CORRUPT;
    }
    const uint16_t format = static_cast<uint16_t>(ReadBigEndian(data + 8, 2));
    const uint16_t trackCount = static_cast<uint16_t>(ReadBigEndian(data + 10, 2));
    TimeScale scale{};
    if (format > 1 || !MakeTimeScale(static_cast<uint16_t>(ReadBigEndian(data + 12, 2)), scale)) {
        return MIDIFILE_UNSUPPORTED;
    }
    std::vector<TempoChange> tempos;
    std::vector<MeterChange> meters;
    size_t pos = 8 + size_t{headerLength};
    int tracksRead = 0;
    // Chunks of other kinds between the tracks are skipped.
    while (tracksRead < trackCount) {
        // pos never passes size, because each chunk length was checked to fit, so these
        // subtractions stay non-negative.
        if (size - pos < 8) {
            return MIDIFILE_CORRUPT;
        }
        const uint32_t chunkLength = ReadBigEndian(data + pos + 4, 4);
        if (chunkLength > size - pos - 8) {
            return MIDIFILE_CORRUPT;
        }
        if (std::memcmp(data + pos, "MTrk", 4) == 0) {
            TrackReader track(data + pos + 8, chunkLength, scale);
            if (!track.Read(song, tempos, meters)) {
                return MIDIFILE_CORRUPT;
            }
            ++tracksRead;
        }
        pos += 8 + size_t{chunkLength};
    }
    // Tracks were read one after another. The stable sort therefore merges them by tick and, at a
    // shared tick, keeps earlier tracks first and each track's own order, such as a note off
    // before a note on.
    std::stable_sort(song.events.begin(), song.events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    SortByTick(tempos);
    SortByTick(meters);
    for (const TempoChange& change : tempos) {
        song.tempo.AddChange(change.tick, change.tempo);
    }
    for (const MeterChange& change : meters) {
        song.meter.AddChange(change.tick, change.numerator, change.denominatorPower);
    }
    return MIDIFILE_OK;
}

} // namespace

MidiFileResult ReadMidiFile(const uint8_t* data, size_t size, CMidiSong& song) {
    CMidiSong read;
    const MidiFileResult result = ReadInto(data, size, read);
    song = result == MIDIFILE_OK ? std::move(read) : CMidiSong{};
    return result;
}
