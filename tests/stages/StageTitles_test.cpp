#include <gtest/gtest.h>

#include <string>

#include "game/ClockTab.h"
#include "game/NaviBar.h"
#include "game/PlayText.h"
#include "tests/game/PlaySceneFixture.h"
#include "tests/stages/ShippedStages.h"

namespace {

using namespace shipped;

// A stage title must leave the navigation bar still, with the time display
// off and in each of its styles: when the stage label, the banana counter,
// the lives and the clock are wider than the screen the bar scrolls them out
// of view.
class StageTitleFits : public PlaySceneFixture, public testing::WithParamInterface<StageId> {};

TEST_P(StageTitleFits, NavigationBarDoesNotScroll) {
    const StageId id = GetParam();
    ChunkFile collection;
    CompileCollection(id.collection, collection);
    const std::string file = folder.File(collections::Names()[id.collection] + ".hzs");
    ASSERT_EQ(collection.Save(file), 0);
    for (const int32_t viewTime : {0, 1, 2, 3}) {
        SCOPED_TRACE("VIEWTIME " + std::to_string(viewTime));
        Begin("", {"VIEWTIME " + std::to_string(viewTime)});
        Settings().SetProgress(file, id.stage);
        game->SetFileName(file);
        game->GetSceneManager().JumpScene(kScenePlay);
        Frames(3);
        ASSERT_NE(Play(), nullptr);
        EXPECT_EQ(g_gameFlags.stageNumber, id.stage);
        EXPECT_EQ(GetNaviBar().GetScroll(), 0.0f)
            << Play()->GetStageLabel().GetText() << " is " << Play()->GetStageLabel().rect.Width()
            << " pixels wide, the bar " << GetNaviBar().TotalWidth();

        // Later lives labels must not be wider than the first; the clock
        // keeps to its corner of the screen however long the stage takes.
        const int livesWidth = Play()->GetLivesLabel().rect.Width();
        for (const char* later : {"LAST", "OOPS"}) {
            CNaviLabel label;
            label.SetText(later);
            EXPECT_LE(label.rect.Width(), livesWidth) << later;
        }
        if (viewTime != 0) {
            CClockTab clock;
            clock.Show(PlayTimeText(viewTime, 144000 - 1));
            EXPECT_GE(clock.Left(), 0) << clock.GetLabel().GetText();
        }
        EndGame();
    }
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
