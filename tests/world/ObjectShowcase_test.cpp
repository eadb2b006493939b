// A stage with every object kind played for a few seconds by the real
// player, with frames written as pictures for a person to look at
// ("showcase_NNN.bmp" in the test's working folder). Uses the game's own
// pictures when the game folder has them, else the generated stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/Paths.h"
#include "platform/BmpWriter.h"
#include "tests/world/Interactions_PlayerStage.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"

namespace world_test {
namespace {

class ObjectShowcase : public ::testing::Test, public PlayerStage {
protected:
    // The game's pictures, when the build has drawn them: the sprite sheets
    // and the fallback chip image. The fixture restores the base folder.
    void UseGamePictures() {
        const std::string game = HZ_BUILT_GAME_DIR;
        if (!std::filesystem::exists(game + "/resource/main.gif")) return;
        SetBaseFolder(game + "/");
        GetSpriteSheets().Load(0);
    }

    int LiveObjects(int objectClass) {
        int live = 0;
        const CObjectList& list = ClassList(objectClass);
        for (size_t i = 0; i < list.Size(); ++i)
            if (list.At(i) != nullptr && list.At(i)->IsAlive()) ++live;
        return live;
    }
};

TEST_F(ObjectShowcase, EveryKindIsPlacedAndThePlayerRunsThrough) {
    UseGamePictures();
    UseHobun();
    Settings().HYPER = 0;
    Settings().GRAVITY = 0;
    Play({
        "..........................",
        "...F.........N......2.....",
        "..............3...........",
        ".>.......B..B..........|..",
        "...........E.....G........",
        "..P....I.........#.g..f...",
        "#############..###########",
        "##########################",
    });
    const int kinds[] = {kClassHobun, kClassBanana, kClassNeedle, kClassGearSpring, kClassEelPitcher,
                         kClassWind,  kClassIce,    kClassFire,   kClassMrFrame};
    for (int kind : kinds) EXPECT_GT(LiveObjects(kind), 0) << "class " << kind;

    const float startX = PosX(Hobun());
    for (int frame = 1; frame <= 240; ++frame) {
        if (frame < 90) Frame({KEY_RIGHT});
        else if (frame < 120) Frame({KEY_JUMP}, frame == 90 ? std::initializer_list<int>{KEY_JUMP} : std::initializer_list<int>{});
        else Frame({KEY_LEFT});
        CSurface& screen = Draw();
        if (frame % 60 == 0) {
            // an absolute name: the base folder may be the game folder here
            const std::string name = (std::filesystem::current_path() / ("showcase_" + std::to_string(frame) + ".bmp")).string();
            EXPECT_EQ(SaveBmp(screen, name), 0) << name;
        }
    }
    EXPECT_GT(PosX(Hobun()), startX + 100.0f) << "the player ran right through the stage";
}

} // namespace
} // namespace world_test
