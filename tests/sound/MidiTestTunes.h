#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Writes Standard MIDI Files for tests: tracks of events at absolute file
// ticks, each track closed with an end-of-track event.
class MidiTuneWriter {
public:
    class Track {
    public:
        Track& Event(uint32_t tick, std::vector<uint8_t> bytes);
        Track& Tempo(uint32_t tick, uint32_t microsPerQuarter);
        Track& TimeSignature(uint32_t tick, uint8_t numerator, uint8_t denominatorPower);
        Track& Program(uint32_t tick, int channel, int program);
        Track& Control(uint32_t tick, int channel, int controller, int value);
        Track& Note(uint32_t tick, uint32_t length, int channel, int key, int velocity = 100);
        // The track ends here (an end-of-track event at this tick).
        Track& End(uint32_t tick);

    private:
        friend class MidiTuneWriter;
        struct Timed {
            uint32_t tick;
            std::vector<uint8_t> bytes;
        };
        std::vector<Timed> events_;
        uint32_t end_ = 0;
    };

    explicit MidiTuneWriter(uint16_t division = 768, uint16_t format = 1) : division_(division), format_(format) {}
    Track& AddTrack();
    std::vector<uint8_t> Bytes() const;

private:
    uint16_t division_;
    uint16_t format_;
    std::vector<Track> tracks_;
};

// A variable-length quantity as the file format writes it.
std::vector<uint8_t> VariableLength(uint32_t value);
// A whole file from a header's fields and raw track chunk bodies.
std::vector<uint8_t> RawMidiFile(uint16_t format, uint16_t trackCount, uint16_t division,
                                 const std::vector<std::vector<uint8_t>>& trackBodies);

struct CMidiSong;
class CMidiPerformance;

// The tune as the sequencer reads it.
std::shared_ptr<const CMidiSong> SongOf(const MidiTuneWriter& writer);
// A performance of its own on the system's soundfont, at 44.1 kHz.
std::shared_ptr<CMidiPerformance> MakePerformance();
// The next `frames` stereo frames of the performance, pulled in pieces of
// `piece` frames as a device would.
std::vector<float> Pull(CMidiPerformance& performance, int frames, int piece = 1000);
// The first frame of interleaved stereo at or after `from` louder than
// `level`; -1 when none.
template <typename Sample>
int64_t FirstSound(const std::vector<Sample>& stereo, int64_t from = 0, double level = 1e-5) {
    for (size_t i = static_cast<size_t>(from) * 2; i < stereo.size(); ++i) {
        if (std::fabs(static_cast<double>(stereo[i])) > level) {
            return static_cast<int64_t>(i / 2);
        }
    }
    return -1;
}
// The loudest sample of frames [from, to).
float Peak(const std::vector<float>& stereo, int64_t from, int64_t to);
