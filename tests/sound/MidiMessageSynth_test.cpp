#include "sound/MidiMessageSynth.h"

#include <gtest/gtest.h>

#include <vector>

#include "sound/MidiPerformance.h"
#include "tests/sound/MidiTestTunes.h"

namespace {

constexpr int kRate = 44100;

struct SentMessage {
    uint32_t message;
    int64_t frame; // the first frame of the pull it left in
};

// A performance on a MIDI output that sounds by itself, pulled as the
// output's clock pulls it, recording when each message leaves.
class MessageOutput {
public:
    MessageOutput() {
        auto synth = std::make_unique<CMidiMessageSynth>([this](uint32_t message) { sent.push_back({message, now}); });
        synth_ = synth.get();
        performance = CMidiPerformance::Create(kRate, std::move(synth));
    }

    void PullTo(int64_t frame, int piece = 64) {
        std::vector<float> scratch(2 * piece);
        while (now < frame) {
            const int count = static_cast<int>(std::min<int64_t>(piece, frame - now));
            performance->MixInto(scratch.data(), count, kRate);
            now += count;
        }
    }

    std::vector<SentMessage> Matching(uint32_t message) const {
        std::vector<SentMessage> found;
        for (const SentMessage& m : sent)
            if (m.message == message) found.push_back(m);
        return found;
    }

    std::unique_ptr<CMidiPerformance> performance;
    std::vector<SentMessage> sent;
    int64_t now = 0;
    const CMidiMessageSynth* synth_ = nullptr;
};

// 768 ticks a quarter at 120 per minute: a quarter lasts 22050 frames.
MidiTuneWriter TwoNotes() {
    MidiTuneWriter writer;
    writer.AddTrack().Program(0, 2, 40).Note(0, 768, 2, 60, 100).Note(1536, 768, 2, 64, 90).End(3072);
    return writer;
}

TEST(MidiMessageSynth, EventsLeaveAsShortMessagesOnTheirOwnSample) {
    MessageOutput output;
    MidiPlaySpec spec;
    spec.song = SongOf(TwoNotes());
    ASSERT_GT(output.performance->Start(spec), 0);
    output.PullTo(3 * 22050);

    const struct {
        uint32_t message;
        int64_t frame;
    } cases[] = {
        {0x0028C2, 0},         // program 40 on channel 3
        {0x643C92, 0},         // note on 60, velocity 100
        {0x003C82, 22050},     // its note off
        {0x5A4092, 2 * 22050}, // note on 64, velocity 90
    };
    for (const auto& c : cases) {
        const std::vector<SentMessage> found = output.Matching(c.message);
        ASSERT_EQ(found.size(), 1u) << std::hex << c.message;
        // The pull that covers an event's sample sends it, never an earlier one.
        EXPECT_LE(found[0].frame, c.frame) << std::hex << c.message;
        EXPECT_GT(found[0].frame + 64, c.frame) << std::hex << c.message;
    }
    EXPECT_TRUE(output.Matching(0x004082).empty()) << "the second note ends after the pull";
}

// The system's synthesiser keeps a note sounding until told: a stopped or
// looping tune must end its notes and lift a held pedal.
TEST(MidiMessageSynth, StoppingATuneEndsItsNotesAndLiftsThePedal) {
    MidiTuneWriter writer;
    writer.AddTrack().Control(0, 0, 64, 127).Note(0, 3000, 0, 50).End(3072);
    MessageOutput output;
    MidiPlaySpec spec;
    spec.song = SongOf(writer);
    const int play = output.performance->Start(spec);
    output.PullTo(10000);
    ASSERT_EQ(output.Matching(0x643290).size(), 1u);
    output.performance->Stop(play);
    EXPECT_EQ(output.Matching(0x003280).size(), 1u);
    EXPECT_EQ(output.Matching(0x0040B0).size(), 1u);
}

TEST(MidiMessageSynth, RemembersWhatTheChannelsWereSetTo) {
    std::vector<uint32_t> sent;
    CMidiMessageSynth synth([&](uint32_t message) { sent.push_back(message); });
    EXPECT_EQ(synth.GetControl(4, 7), 100);
    EXPECT_EQ(synth.GetControl(4, 10), 64);
    EXPECT_EQ(synth.GetControl(4, 11), 127);
    synth.ControlChange(4, 11, 30);
    synth.ControlChange(4, 7, 200); // data bytes stop at 127
    synth.ProgramChange(4, 19);
    EXPECT_EQ(synth.GetControl(4, 11), 30);
    EXPECT_EQ(synth.GetControl(4, 7), 127);
    EXPECT_EQ(synth.GetProgram(4), 19);
    EXPECT_EQ(synth.GetProgram(5), 0);
    synth.ControlChange(4, 121, 0);
    EXPECT_EQ(synth.GetControl(4, 11), 127) << "reset all controllers restores expression";
    EXPECT_EQ(synth.GetControl(4, 7), 127) << "and leaves the volume";

    sent.clear();
    synth.PitchBend(15, 8192 + 5);
    synth.PitchBend(0, 20000);
    EXPECT_EQ(sent, (std::vector<uint32_t>{0x4005EF, 0x7F7FE0})) << "bend: low seven bits first";
}

} // namespace
