#include "sound/BGMBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the base asks a player to do.
class RecordingPlayer final : public CBGMBase {
public:
    void StartTune(int tune) override { calls.push_back(tune); }
    void StopTune() override { calls.push_back(-1); }
    std::vector<int> calls;
};

TEST(BGMBase, PlayStartsATuneOnceAndStopsTheOldOneFirst) {
    RecordingPlayer player;
    player.Play(3);
    player.Play(3);
    EXPECT_EQ(player.calls, (std::vector<int>{-1, 3}));
    player.Play(11);
    EXPECT_EQ(player.calls, (std::vector<int>{-1, 3, -1, 11}));
    EXPECT_EQ(player.GetTune(), 11);
    player.Stop();
    EXPECT_EQ(player.GetTune(), 0);
    player.Play(0); // already silent
    EXPECT_EQ(player.calls.size(), 5u);
}

TEST(BGMBase, SilentPlayerAcceptsEverything) {
    CBGMBase player;
    EXPECT_TRUE(player.Init());
    EXPECT_STREQ(player.GetName(), "CBGMBase");
    player.Play(2);
    player.OnEvent(3, 1e10);
    player.Update();
    EXPECT_EQ(player.GetTune(), 2); // the tune carries over to the next player
}

} // namespace
