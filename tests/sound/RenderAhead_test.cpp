#include "sound/RenderAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "sound/MidiPerformance.h"
#include "sound/SampleRing.h"
#include "sound/SoundFont.h"
#include "tests/sound/MidiTestTunes.h"

namespace {

using namespace std::chrono_literals;

// Stereo frames whose left sample counts up from `first` and whose right
// sample is its negative.
std::vector<float> Counting(int first, int frames) {
    std::vector<float> stereo;
    for (int i = 0; i < frames; ++i) {
        stereo.push_back(static_cast<float>(first + i));
        stereo.push_back(-static_cast<float>(first + i));
    }
    return stereo;
}

// Waits (a few seconds at most) until `ready` holds.
template <class Ready>
bool WaitFor(Ready ready) {
    for (int waited = 0; waited < 5000; ++waited) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return ready();
}

TEST(SampleRing, FramesComeOutInOrderAcrossTheWrapAndAFullRingTakesNoMore) {
    CSampleRing ring(6); // room for 8
    ASSERT_EQ(ring.Capacity(), 8);
    EXPECT_EQ(ring.Write(Counting(1, 5).data(), 5), 5);
    std::vector<float> mix(2 * 8, 0.0f);
    EXPECT_EQ(ring.MixInto(mix.data(), 4, 1.0f), 4);
    EXPECT_EQ(mix[6], 4.0f);
    // Six more run past the end of the storage; only seven fit in all.
    EXPECT_EQ(ring.Write(Counting(6, 10).data(), 10), 7);
    EXPECT_EQ(ring.Write(Counting(99, 1).data(), 1), 0);
    EXPECT_EQ(ring.Available(), 8);
    std::fill(mix.begin(), mix.end(), 1.0f);
    EXPECT_EQ(ring.MixInto(mix.data(), 8, 0.5f), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(mix[2 * i], 1.0f + 0.5f * static_cast<float>(5 + i)) << i;
        EXPECT_EQ(mix[2 * i + 1], 1.0f - 0.5f * static_cast<float>(5 + i)) << i;
    }
    // Empty: a read takes nothing and leaves the mix alone; silence is zeros.
    EXPECT_EQ(ring.MixInto(mix.data(), 1, 1.0f), 0);
    EXPECT_EQ(mix[0], 3.5f);
    EXPECT_EQ(ring.Write(nullptr, 3), 3);
    std::fill(mix.begin(), mix.end(), 0.0f);
    EXPECT_EQ(ring.MixInto(mix.data(), 8, 1.0f), 3);
    EXPECT_EQ(mix, std::vector<float>(2 * 8, 0.0f));
}

// The renderer counts frames; the reader checks that none is lost or repeated.
TEST(RenderAhead, KeepsItsLookAheadAndHandsEveryFrameOverOnce) {
    std::atomic<int> rendered{0};
    std::atomic<int> largestCall{0};
    CRenderAhead ahead(1000, [&](CSampleRing& ring, int frames) {
        largestCall = std::max(largestCall.load(), frames);
        ring.Write(Counting(rendered, frames).data(), frames);
        rendered += frames;
    });
    int read = 0;
    for (int piece : {300, 1000, 7, 999, 512}) {
        ASSERT_TRUE(WaitFor([&] { return ahead.Buffered() >= ahead.AheadFrames(); }));
        std::vector<float> mix(2 * piece, 0.0f);
        ahead.MixInto(mix.data(), piece, 1.0f);
        EXPECT_EQ(mix, Counting(read, piece));
        read += piece;
    }
    EXPECT_EQ(ahead.GetUnderruns(), 0);
    ASSERT_TRUE(WaitFor([&] { return ahead.Buffered() >= ahead.AheadFrames(); }));
    // It renders up to the look-ahead and no further, in short calls.
    EXPECT_EQ(ahead.Buffered(), ahead.AheadFrames());
    EXPECT_EQ(rendered, read + ahead.AheadFrames());
    EXPECT_LE(largestCall, CRenderAhead::kChunkFrames);
}

// A renderer held up (by a lock the game thread holds, say) never holds up
// the reader: what is missing plays as silence and counts as an underrun.
TEST(RenderAhead, AReaderNeverWaitsForALateRendererAndHearsSilenceInstead) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> rendered{0};
    CRenderAhead ahead(600, [&](CSampleRing& ring, int frames) {
        if (rendered >= 600) {
            released.wait();
        }
        ring.Write(Counting(rendered + 1, frames).data(), frames);
        rendered += frames;
    });
    ASSERT_TRUE(WaitFor([&] { return ahead.Buffered() >= 600; }));
    std::vector<float> mix(2 * 1000, 0.0f);
    ahead.MixInto(mix.data(), 1000, 1.0f);
    EXPECT_EQ(mix[2 * 599], 600.0f);
    EXPECT_EQ(std::vector<float>(mix.begin() + 2 * 600, mix.end()), std::vector<float>(2 * 400, 0.0f));
    EXPECT_EQ(ahead.GetUnderruns(), 1);
    ahead.MixInto(mix.data(), 1000, 1.0f);
    EXPECT_EQ(ahead.GetUnderruns(), 2);
    release.set_value();
    ASSERT_TRUE(WaitFor([&] { return ahead.Buffered() >= 600; }));
    std::fill(mix.begin(), mix.end(), 0.0f);
    ahead.MixInto(mix.data(), 600, 1.0f);
    EXPECT_EQ(mix[0], 601.0f) << "the music goes on where it stopped";
    EXPECT_EQ(ahead.GetUnderruns(), 2);
}

// On its render thread the performance plays exactly what it plays when
// the caller renders, only later by however much silence came first.
TEST(RenderAhead, APerformanceOnItsOwnThreadPlaysWhatItPlaysWhenPulled) {
    MidiTuneWriter writer;
    writer.AddTrack()
        .Program(0, 0, 24)
        .Note(0, 700, 0, 60)
        .Note(400, 700, 0, 64)
        .Control(500, 0, 10, 30)
        .Note(1200, 1500, 0, 67)
        .Note(1300, 300, 9, 38);
    MidiPlaySpec spec;
    spec.song = SongOf(writer);
    constexpr int kPeriod = 512;
    constexpr int kFrames = 2 * 44100;
    std::shared_ptr<CMidiPerformance> pulled = MakePerformance();
    std::unique_ptr<CMidiPerformance> threaded = CMidiPerformance::Create(44100, FindSoundFont(), kPeriod);
    ASSERT_NE(pulled, nullptr);
    ASSERT_NE(threaded, nullptr);
    pulled->Start(spec);
    threaded->Start(spec);
    threaded->SetMasterVolume(-600);
    pulled->SetMasterVolume(-600);
    const std::vector<float> expected = Pull(*pulled, kFrames, kPeriod);
    constexpr int kHeard = kFrames + 44100;
    std::vector<float> heard(2 * kHeard, 0.0f);
    for (int done = 0; done < kHeard; done += kPeriod) {
        const int piece = std::min(kPeriod, kHeard - done);
        ASSERT_TRUE(WaitFor([&] { return threaded->GetRenderedAhead() >= piece; }));
        threaded->MixInto(heard.data() + 2 * done, piece, 44100);
    }
    EXPECT_EQ(threaded->GetUnderruns(), 0);
    const int64_t lead = FirstSound(heard, 0, 0.0) - FirstSound(expected, 0, 0.0);
    ASSERT_GE(lead, 0);
    const std::vector<float> shifted(heard.begin() + 2 * lead, heard.begin() + 2 * (lead + kFrames));
    EXPECT_EQ(shifted, expected);
}

} // namespace
