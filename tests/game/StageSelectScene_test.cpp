/*
 * Tests for the stage select screen, run through the ScreenTest fixture. Each test writes stage
 * collections into the test folder with Collection and WriteCollection, starts the game, jumps to
 * the screen, and reads the listed files, title and info texts, menu selection and preview. Key
 * taps move between collections and menu items, and Enter either starts play, whose result shows
 * in the bananas and stored progress, or goes back to the title.
 */
#include "game/StageSelectScene.h"

#include <gtest/gtest.h>

#include "tests/game/ScreenFixture.h"
#include "world/World.h"

namespace {

// One small stage, reused for every stage of every test collection.
const std::vector<std::string> kStage = {
    "#######",
    "#P B  #",
    "#######",
};

// A null title leaves the title text unset; the price is stored as the collection's penalty, which
// the screen charges for continuing.
StageCollectionBuilder Collection(const char* title, int stages, int price) {
    StageCollectionBuilder builder;
    if (title != nullptr) builder.SetText(CollectionText::kTitle, title);
    builder.SetPenalty(price);
    for (int i = 0; i < stages; ++i) builder.AddStage("", kStage);
    return builder;
}

class StageSelectSceneTest : public ScreenTest {
protected:
    CStageSelectScene& Open() {
        Jump(kSceneStageSelect);
        return Current<CStageSelectScene>();
    }
};

TEST_F(StageSelectSceneTest, WithoutCollectionsOnlyTheWayBackIsOffered) {
    Begin();
    CStageSelectScene& select = Open();
    EXPECT_TRUE(select.GetFiles().empty());
    EXPECT_EQ(select.GetTitleText(), "ステージファイルがありません");
    // With nothing to play, the menu holds only "back", so no key but Enter changes the scene.
    EXPECT_EQ(select.GetMenu().GetSelected(), CStageSelectScene::kBack);
    EXPECT_EQ(select.GetPreview(), nullptr);
    Tap(kKeyLeft);
    Tap(kKeyRight);
    Tap(kKeyDownArrow);
    EXPECT_EQ(SceneId(), kSceneStageSelect);
    Tap(kKeyEnter);
    EXPECT_EQ(SceneId(), kSceneTitle);
}

TEST_F(StageSelectSceneTest, TitleInfoAndStageCountOfTheChosenCollection) {
    StageCollectionBuilder named = Collection("森の面", 3, 100);
    named.SetText(CollectionText::kAuthor, "わたし");
    named.SetText(CollectionText::kComment, "短い");
    const std::string path = WriteCollection("named.hzs", named);
    Begin();
    // SetFileName chooses which listed collection is selected on opening.
    game->SetFileName(path);
    CStageSelectScene& select = Open();
    EXPECT_EQ(select.GetTitleText(), "森の面");
    // The info line puts together author, comment and stage count from the collection's texts.
    EXPECT_EQ(select.GetInfoText(), "　作者：わたし　コメント：短い　ステージ数：全3面");
    EXPECT_EQ(game->GetFileName(), path);
    ASSERT_NE(select.GetPreview(), nullptr);
    // The preview shows stage 0 when there is no progress.
    EXPECT_EQ(select.GetPreview()->GetStage(), 0);
}

TEST_F(StageSelectSceneTest, AnUntitledCollectionShowsItsFileNameAndTheSelectionWraps) {
    // A file in a subfolder is listed too.
    WriteCollection("sub/untitled.hzs", Collection(nullptr, 1, 100));
    WriteCollection("titled.hzs", Collection("題", 1, 100));
    Begin();
    CStageSelectScene& select = Open();
    ASSERT_EQ(select.GetFiles().size(), 2u);
    // The test does not rely on listing order, so the expected title is worked out from each
    // file's name.
    auto titleOf = [](const std::string& file) { return NamePart(file) == "untitled.hzs" ? "untitled.hzs" : "題"; };
    const std::string first = select.GetFiles()[0];
    const std::string last = select.GetFiles()[1];
    EXPECT_EQ(select.GetSelection(), 0u);
    EXPECT_EQ(select.GetTitleText(), titleOf(first));

    // Left from the first collection wraps to the last; the game's file name follows the
    // selection.
    Tap(kKeyLeft);
    EXPECT_EQ(select.GetSelection(), 1u);
    EXPECT_EQ(game->GetFileName(), last);
    EXPECT_EQ(select.GetTitleText(), titleOf(last));
    Tap(kKeyRight);
    EXPECT_EQ(select.GetSelection(), 0u);
    EXPECT_EQ(game->GetFileName(), first);
    EXPECT_EQ(select.GetTitleText(), titleOf(first));
}

TEST_F(StageSelectSceneTest, ReturningSelectsTheCollectionPlayedLast) {
    WriteCollection("a.hzs", Collection("A", 1, 100));
    WriteCollection("b.hzs", Collection("B", 1, 100));
    Begin();
    // The scene is taken again after coming back to the screen instead of reusing this pointer.
    CStageSelectScene* select = &Open();
    const std::string second = select->GetFiles()[1];
    game->SetFileName(second);
    Jump(kSceneTitle);
    select = &Open();
    EXPECT_EQ(select->GetSelection(), 1u);
}

TEST_F(StageSelectSceneTest, ContinuingIsOfferedOnlyWhenTheBananasPayForIt) {
    // With a price of 50, 49 bananas cannot pay, while exactly 50 can.
    const struct {
        int32_t bananas;
        bool offered;
    } cases[] = {{49, false}, {50, true}, {1000, true}};
    for (const auto& c : cases) {
        // The collection file is written again for each case, because the case before it saved
        // progress for it.
        const std::string path = WriteCollection("c.hzs", Collection("C", 5, 50));
        Begin();
        game->GetSettings().BANANA = c.bananas;
        game->GetSettings().SetProgress(path, 3);
        CStageSelectScene& select = Open();
        EXPECT_EQ(select.GetPrice(), 50);
        // Progress 3 is shown as three stages cleared; the preview then starts at stage 3.
        EXPECT_NE(select.GetInfoText().find("　進行状況：3面までクリア"), std::string::npos);
        if (c.offered) {
            EXPECT_EQ(select.GetMenu().GetSelected(), CStageSelectScene::kContinue) << c.bananas;
            ASSERT_NE(select.GetPreview(), nullptr);
            EXPECT_EQ(select.GetPreview()->GetStage(), 3);
            // Up from "続きから" is "はじめから": the preview goes back to stage 0.
            Tap(kKeyUpArrow);
            Frame();
            EXPECT_EQ(select.GetPreview()->GetStage(), 0);
        } else {
            EXPECT_EQ(select.GetMenu().GetSelected(), CStageSelectScene::kFromStart) << c.bananas;
            // When continuing is not offered, down from "はじめから" goes straight to "back".
            Tap(kKeyDownArrow);
            EXPECT_EQ(select.GetMenu().GetSelected(), CStageSelectScene::kBack) << c.bananas;
        }
        game.reset();
    }
}

TEST_F(StageSelectSceneTest, ContinuePaysThePriceAndKeepsTheProgress) {
    const std::string path = WriteCollection("c.hzs", Collection("C", 5, 50));
    Begin();
    game->GetSettings().BANANA = 120;
    game->GetSettings().SetProgress(path, 3);
    Open();
    Tap(kKeyEnter);
    EXPECT_EQ(SceneId(), kScenePlay);
    // Continuing costs the price: 120 − 50 leaves 70.
    EXPECT_EQ(game->GetSettings().BANANA, 70);
    EXPECT_EQ(game->GetSettings().GetProgress(path), 3);
    EXPECT_EQ(game->GetFileName(), path);
}

TEST_F(StageSelectSceneTest, StartingAfreshForgetsTheProgressAndCostsNothing) {
    const std::string path = WriteCollection("c.hzs", Collection("C", 5, 50));
    Begin();
    // With 10 bananas, fewer than the price of 50, the menu opens on "はじめから", so Enter starts
    // afresh.
    game->GetSettings().BANANA = 10;
    game->GetSettings().SetProgress(path, 3);
    Open();
    Tap(kKeyEnter);
    EXPECT_EQ(SceneId(), kScenePlay);
    EXPECT_EQ(game->GetSettings().BANANA, 10);
    // Starting afresh puts the progress back to 0.
    EXPECT_EQ(game->GetSettings().GetProgress(path), 0);
}

TEST_F(StageSelectSceneTest, ACorruptCollectionIsListedAndShownByItsName) {
    // A twelve-byte file with the collection extension, whose contents the test calls corrupt.
    folder.Write("broken.hzs", std::string("hobunzs1\xff\xff\xff\xff", 12));
    Begin();
    CStageSelectScene& select = Open();
    EXPECT_EQ(select.GetTitleText(), "broken.hzs");
    EXPECT_NE(select.GetInfoText().find("ステージ数：全1面"), std::string::npos);
    ASSERT_NE(select.GetPreview(), nullptr);
    Frame();
    // Another frame with the preview shown leaves the screen still running on the same scene.
    EXPECT_EQ(SceneId(), kSceneStageSelect);
}

} // namespace
