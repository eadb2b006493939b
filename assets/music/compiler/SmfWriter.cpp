/*
 * Serialises a Score as a format-1 Standard MIDI File. A conductor track comes first, with the
 * title, tempo, 4/4 time signature, an optional level mark and loop markers; then comes one track
 * per Score track. Each track is gathered as unordered Events, and AppendTrack sorts them by tick
 * and order, appends the end-of-track meta at the tune's length, and encodes delta times. Channel
 * setup events go only into the first track that uses the channel.
 */
#include "SmfWriter.h"

#include <algorithm>
#include <set>
#include <string>

namespace music {
namespace {

struct Event {
    int tick;
    int order; // at one tick: meta, setup, note off, note on
    std::vector<uint8_t> bytes;
};

void PutBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int b = bytes - 1; b >= 0; --b) out.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

// Standard variable-length quantity: 7 bits per byte, most significant group first, with the high
// bit set on all but the last byte. For example, 200 becomes 0x81 0x48.
void PutVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(groups[--n] | 0x80);
    out.push_back(groups[0]);
}

Event Meta(int tick, uint8_t type, const std::vector<uint8_t>& data) {
    Event e{tick, 0, {0xFF, type}};
    PutVarLen(e.bytes, static_cast<uint32_t>(data.size()));
    e.bytes.insert(e.bytes.end(), data.begin(), data.end());
    return e;
}

Event Text(int tick, uint8_t type, const std::string& text) {
    return Meta(tick, type, std::vector<uint8_t>(text.begin(), text.end()));
}

Event Control(int channel, int controller, int value) {
    return {0, 1, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller), static_cast<uint8_t>(value)}};
}

void AppendTrack(std::vector<uint8_t>& out, std::vector<Event> events, int length) {
    // The stable sort keeps insertion order among equal keys. The order field puts note offs
    // before note ons at one tick, so a repeated pitch is released before it starts again.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    // Appended after sorting, so it stays last even when another event falls on the length tick.
    events.push_back(Meta(length, 0x2F, {}));
    std::vector<uint8_t> body;
    int last = 0;
    for (const Event& e : events) {
        PutVarLen(body, static_cast<uint32_t>(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBig(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<Event> SetupEvents(int channel, const ChannelSetup& setup) {
    std::vector<Event> events;
    if (setup.program >= 0) events.push_back({0, 1, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(setup.program)}});
    events.push_back(Control(channel, 7, setup.volume));
    events.push_back(Control(channel, 10, setup.pan));
    events.push_back(Control(channel, 11, setup.expression));
    events.push_back(Control(channel, 91, setup.reverb));
    events.push_back(Control(channel, 93, setup.chorus));
    return events;
}

// A note ending exactly on the loop end or the tune's end is stopped one tick early, so its note
// off lies inside the loop or the tune rather than on the boundary tick.
int StopTick(const Score& score, const Note& note) {
    for (int edge : {score.loopEnd, score.LengthTicks()}) {
        if (note.end == edge) return edge - 1;
    }
    return note.end;
}

} // namespace

std::vector<uint8_t> WriteSmf(const Score& score, const std::string& title) {
    const int length = score.LengthTicks();
    // Header chunk with length 6 and format 1; the track count and the ticks per quarter follow.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // The +1 counts the conductor track.
    PutBig(out, static_cast<uint32_t>(score.tracks.size() + 1), 2);
    PutBig(out, kTicksPerQuarter, 2);

    // The tempo meta holds microseconds per quarter in three bytes. At tempo 144 it is
    // 60000000/144 = 416666.
    const uint32_t microsPerQuarter = 60000000u / static_cast<uint32_t>(score.tempo);
    std::vector<Event> conductor = {
        Text(0, 0x03, title),
        Meta(0, 0x51, {static_cast<uint8_t>(microsPerQuarter >> 16), static_cast<uint8_t>(microsPerQuarter >> 8),
                       static_cast<uint8_t>(microsPerQuarter)}),
        Meta(0, 0x58, {4, 2, 24, 8}),
    };
    if (score.levelDb != 0) {
        // The game's level mark: a sequencer-specific meta event with the
        // non-commercial maker id 0x7D and "level=" and the gain in dB.
        const std::string text = "level=" + std::to_string(score.levelDb);
        // The data is the id byte followed by the text, so level 11 gives 0x7D then "level=11".
        std::vector<uint8_t> mark(1 + text.size(), 0x7D);
        std::copy(text.begin(), text.end(), mark.begin() + 1);
        conductor.push_back(Meta(0, 0x7F, mark));
    }
    if (score.loopStart >= 0) {
        conductor.push_back(Text(score.loopStart, 0x06, "loopStart"));
        conductor.push_back(Text(score.loopEnd, 0x06, "loopEnd"));
    }
    AppendTrack(out, conductor, length);

    std::set<int> setUp;
    for (const Track& track : score.tracks) {
        std::vector<Event> events = {Text(0, 0x03, track.name)};
        // insert reports whether the channel was new, so two tracks sharing a channel get one set
        // of program and controllers, written in the first of them.
        if (setUp.insert(track.channel).second) {
            const std::vector<Event> setup = SetupEvents(track.channel, score.channels.at(track.channel));
            events.insert(events.end(), setup.begin(), setup.end());
        }
        const auto ch = static_cast<uint8_t>(track.channel);
        for (const Note& note : track.notes) {
            const auto pitch = static_cast<uint8_t>(note.pitch);
            events.push_back({note.start, 3, {static_cast<uint8_t>(0x90 | ch), pitch, static_cast<uint8_t>(note.velocity)}});
            events.push_back({StopTick(score, note), 2, {static_cast<uint8_t>(0x80 | ch), pitch, 0}});
        }
        AppendTrack(out, events, length);
    }
    return out;
}

} // namespace music
