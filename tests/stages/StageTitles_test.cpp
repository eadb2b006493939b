#include <gtest/gtest.h>

#include <string>

#include "game/NaviBar.h"
#include "tests/game/PlaySceneFixture.h"
#include "tests/stages/ShippedStages.h"

namespace {

using namespace shipped;

// A stage title must leave the navigation bar still: when the stage label,
// the banana counter and the lives are wider than the screen the bar scrolls
// them out of view.
class StageTitleFits : public PlaySceneFixture, public testing::WithParamInterface<StageId> {};

TEST_P(StageTitleFits, NavigationBarDoesNotScroll) {
    const StageId id = GetParam();
    ChunkFile collection;
    CompileCollection(id.collection, collection);
    const std::string file = folder.File(collections::Names()[id.collection] + ".hzs");
    ASSERT_EQ(collection.Save(file), 0);
    Begin("");
    Settings().SetProgress(file, id.stage);
    game->SetFileName(file);
    game->GetSceneManager().JumpScene(kScenePlay);
    Frames(3);
    ASSERT_NE(Play(), nullptr);
    EXPECT_EQ(g_gameFlags.stageNumber, id.stage);
    EXPECT_EQ(GetNaviBar().GetScroll(), 0.0f)
        << Play()->GetStageLabel().GetText() << " is " << Play()->GetStageLabel().rect.Width() << " pixels wide";

    // Later lives labels must not be wider than the first.
    const int livesWidth = Play()->GetLivesLabel().rect.Width();
    for (const char* later : {"LAST", "OOPS"}) {
        CNaviLabel label;
        label.SetText(later);
        EXPECT_LE(label.rect.Width(), livesWidth) << later;
    }
    EndGame();
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageTitleFits, testing::ValuesIn(AllStages()), StageName);

// Titles name the stage; the layout teaches. A hint would need a second line.
TEST(ShippedStageTitles, AreOneShortLine) {
    for (size_t c = 0; c < collections::Names().size(); ++c) {
        ChunkFile file;
        CompileCollection(static_cast<int>(c), file);
        const StageCollection view(file);
        for (int s = 0; s < view.StageCount(); ++s)
            EXPECT_EQ(view.StageTitleUtf8(s).find("\\n"), std::string::npos) << c << "-" << s;
    }
}

} // namespace
