// Bananas and star bursts in a running world.
#include <gtest/gtest.h>

#include <cmath>

#include "common/Random.h"
#include "tests/world/WorldFixture.h"
#include "world/Banana.h"
#include "world/ClassList.h"
#include "world/StarBurst.h"

using namespace world_test;

namespace {

// The constructor builds the stage, so every test body starts with World() and Player() ready.
class BananaTest : public ::testing::Test, public WorldFixture {
protected:
    // Player at (1, 1), bananas at (2, 1) and (3, 1).
    BananaTest() {
        AddStage({"..........", ".PBB......", "..........", "..........", "..........", "..........",
                  ".........."});
        Build();
    }
};

TEST_F(BananaTest, TakenOnlyWhenTheTakersCentreIsInItsCell) {
    CTestCharacter* player = Player();
    // Column 2 spans x 64 to 95. A centre at 63.9 is still in column 1, even though the player's
    // body overlaps the banana.
    player->SetPos(63.9f, 48); // still in column 1, touching column 2
    Frame();
    EXPECT_EQ(World().GetCollected(), 0);
    player->SetPos(64.0f, 48); // centre in column 2
    Frame();
    EXPECT_EQ(World().GetCollected(), 1);
    EXPECT_FALSE(World().IsCleared());
    Frame();
    EXPECT_EQ(World().GetCollected(), 1) << "a banana counts once";
    // x = 110 lies in column 3 (96 to 127), the second banana's cell. Taking it empties the stage.
    player->SetPos(110.0f, 48);
    Frame();
    EXPECT_EQ(World().GetCollected(), 2);
    EXPECT_TRUE(World().IsCleared());
}

TEST_F(BananaTest, AnyCharacterTakesItForThePlayersCountOnce) {
    // Two takers in the same cell in the same frame: one count.
    auto* other = new CTestCharacter(3, 1);
    // x = 112 is column 3, where the other character already stands, so two takers reach that
    // banana in one frame.
    Player()->SetPos(112, 40);
    Frame();
    EXPECT_EQ(World().GetCollected(), 1);
    // x = 80 is column 2. The non-player character's take still adds to the player's count.
    other->SetPos(80, 40);
    Frame();
    EXPECT_EQ(World().GetCollected(), 2);
}

TEST_F(BananaTest, OnlyCharactersTakeBananas) {
    // The needle sits at the centre of banana cell (2, 1) but is not a character.
    new CProbe(kClassTest, CGameObject::kTypeNeedle, 80, 48, "needle");
    Frame();
    EXPECT_EQ(World().GetCollected(), 0);
}

TEST_F(BananaTest, DrawnAtItsCellUntilTaken) {
    Draw();
    // The banana fills its cell, from (64, 32) to (95, 63).
    EXPECT_EQ(Pixel(64, 32), kBananaColour);
    EXPECT_EQ(Pixel(95, 63), kBananaColour);
    Player()->SetPos(80, 48);
    Frame();
    Draw();
    EXPECT_NE(Pixel(64, 32), kBananaColour);
    EXPECT_EQ(Pixel(96, 32), kBananaColour);
}

TEST_F(BananaTest, BurstLivesFortyOneFramesWithinItsRing) {
    auto* burst = new CStarBurst(160, 112, CStarBurst::kBurst);
    ASSERT_EQ(burst->GetParticleCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(burst->GetParticle(i).life, 40);
    float largest = 0;
    float smallest = 1e9f;
    // Each particle starts with a life of 40, so the burst survives 40 Animate calls and dies on
    // the 41st.
    for (int frame = 1; frame <= 40; ++frame) {
        burst->Animate();
        EXPECT_TRUE(burst->IsAlive()) << frame;
    }
    for (int i = 0; i < 12; ++i) {
        const auto& p = burst->GetParticle(i);
        const float d = std::hypot(p.offsetX, p.offsetY);
        largest = std::max(largest, d);
        smallest = std::min(smallest, d);
        EXPECT_GE(p.star, 0);
        EXPECT_LT(p.star, 64);
    }
    // 0.9⁴⁰ ≈ 0.0148, so the lower bound is about 18 × 0.985 × 0.999 ≈ 17.7 pixels. The 0.999
    // leaves room for float rounding.
    EXPECT_GE(smallest, 20.0f * 0.9f * (1 - std::pow(0.9f, 40.0f)) * 0.999f);
    EXPECT_LE(largest, 60.0f);
    burst->Animate();
    EXPECT_FALSE(burst->IsAlive()) << "killed once every life ran out";
}

TEST_F(BananaTest, SplashRisesAndLivesThirtySixToFortyFiveFrames) {
    for (int n = 0; n < 20; ++n) {
        CStarBurst splash(100, 200, CStarBurst::kSplash);
        int frames = 0;
        // The value starts at 0 and keeps only minima, so it records the highest point any
        // particle reached (y grows downward).
        float highest = 0;
        // The cap of 100 frames stops a splash that never dies from looping forever.
        while (splash.IsAlive() && frames < 100) {
            splash.Animate();
            ++frames;
            for (int i = 0; i < 12; ++i) highest = std::min(highest, splash.GetParticle(i).offsetY);
        }
        EXPECT_GE(frames, 36);
        EXPECT_LE(frames, 45);
        // 0.9³⁵ ≈ 0.025, so every splash must rise above about −70.2 pixels.
        EXPECT_LE(highest, -80.0f * 0.9f * (1 - std::pow(0.9f, 35.0f)));
        EXPECT_GE(highest, -240.0f);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(splash.GetParticle(i).vx, 0.0f);
            EXPECT_LE(std::fabs(splash.GetParticle(i).offsetX), 16.0f);
        }
    }
}

TEST_F(BananaTest, BurstDrawsTwelveParticlesFromTheSeededGenerator) {
    SeedRandom(1234);
    CStarBurst first(160, 112, CStarBurst::kBurst);
    SeedRandom(1234);
    CStarBurst second(160, 112, CStarBurst::kBurst);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(first.GetParticle(i).vx, second.GetParticle(i).vx);
        EXPECT_EQ(first.GetParticle(i).star, second.GetParticle(i).star);
    }
    // 12 x 2 speed draws, then 12 star draws.
    SeedRandom(1234);
    // Replaying the 24 speed draws with the same range leaves the generator just before the first
    // star draw.
    for (int i = 0; i < 24; ++i) Random(4096);
    EXPECT_EQ(first.GetParticle(0).star, Random(64));
}

TEST_F(BananaTest, UnknownModeIsDeadAtOnce) {
    // Mode 7 is neither kBurst nor kSplash.
    CStarBurst odd(0, 0, 7);
    EXPECT_FALSE(odd.IsAlive());
    EXPECT_EQ(odd.GetParticleCount(), 0);
}

TEST_F(BananaTest, BurstIsDrawnThroughTheRegistryNearTheView) {
    auto* burst = new CStarBurst(100, 100, CStarBurst::kBurst);
    World().Step(); // registers it
    Draw();
    EXPECT_EQ(Pixel(100, 100), kStarColour);
    // 45 steps is more than the 41 frames a burst lives, as shown in the test above.
    for (int i = 0; i < 45; ++i) World().PostStep();
    EXPECT_FALSE(burst->IsAlive());
    Draw();
    EXPECT_NE(Pixel(100, 100), kStarColour);
}

} // namespace
