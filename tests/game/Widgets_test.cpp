/*
 * Tests for shared screen pieces: the scrolling navi bar, the text menu, and picking numbered file
 * names. The navi bar tests draw items made from solid planes and read pixels on one row of the
 * bar's strip to find where each item landed. The text menu is driven through the key input and
 * the present hooks, as a running game drives it. The numbered-file tests set file ages by hand to
 * check both the free-name and the oldest-file picks, and how shipped files are handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/NumberedFile.h"
#include "data/Paths.h"
#include "common/KeyInput.h"
#include "game/NaviBar.h"
#include "game/TextMenu.h"
#include "platform/Surface.h"
#include "tests/game/GameFakes.h"
#include "tests/support/DataFoldersScope.h"
#include "tests/support/TempDir.h"
#include "world/SpriteSheets.h"

namespace {

// A plane of one opaque colour with a key-coloured corner pixel elsewhere.
CSurface SolidPlane(int width, int height, uint32_t color) {
    // One column wider than asked; the extra column is colour 0, which SetColorKey below makes the
    // key colour.
    CSurface plane;
    plane.CreateSurface(width + 1, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x <= width; ++x) {
            plane.Row(y)[x] = x == width ? 0 : color;
        }
    }
    plane.SetColorKey(0, 0, 0);
    return plane;
}

class NaviBarTest : public ::testing::Test {
protected:
    NaviBarTest() {
        target.CreateSurface(320, 240);
        GetSpriteSheets().Get(CSpriteSheets::kNavi).Release();
    }

    // Samples row 230, inside the bar's strip, with the top byte masked off.
    uint32_t At(int x) const { return target.Row(230)[x] & 0xFFFFFF; }

    CSurface target;
    // Not the shared GetNaviBar(), so scroll and offset start at 0 in every test.
    CNaviBar bar; // its own, so no scroll position carries over
};

TEST_F(NaviBarTest, NarrowBarStaysStillAndLaysItemsOutWithTheirGaps) {
    CSurface red = SolidPlane(100, 16, 0xFF0000);
    CSurface blue = SolidPlane(50, 16, 0x0000FF);
    CNaviItem first(&red, HzRect{0, 0, 100, 16});
    // The third argument is the gap after an item; 16 when left out, which is why the second item
    // starts at 100 + 16 = 116.
    CNaviItem second(&blue, HzRect{0, 0, 50, 16}, 4.0f);
    bar.Add(&first);
    bar.Add(&second);
    for (int i = 0; i < 3; ++i) {
        bar.Draw(target);
    }
    EXPECT_EQ(bar.GetScroll(), 0.0f);
    EXPECT_EQ(bar.GetOffset(), 0.0f);
    EXPECT_EQ(At(0), 0xFF0000u);
    EXPECT_EQ(At(99), 0xFF0000u);
    EXPECT_EQ(At(100), 0u);
    EXPECT_EQ(At(115), 0u);
    EXPECT_EQ(At(116), 0x0000FFu);
    EXPECT_EQ(At(165), 0x0000FFu);
    EXPECT_EQ(At(166), 0u);
}

TEST_F(NaviBarTest, WideBarScrollsAndTheOffsetFollowsHalfWay) {
    // Two items of 184 + 16: the bar is 400 wide.
    CSurface red = SolidPlane(184, 16, 0xFF0000);
    CSurface blue = SolidPlane(184, 16, 0x0000FF);
    CNaviItem first(&red, HzRect{0, 0, 184, 16});
    CNaviItem second(&blue, HzRect{0, 0, 184, 16});
    bar.Add(&first);
    bar.Add(&second);
    bar.Draw(target);
    // The offset moves half way to the scroll on each Draw: (0 + 0.5) / 2 = 0.25, then (0.25 + 1)
    // / 2 = 0.625.
    EXPECT_FLOAT_EQ(bar.GetScroll(), 0.5f);
    EXPECT_FLOAT_EQ(bar.GetOffset(), 0.25f);
    bar.Draw(target);
    EXPECT_FLOAT_EQ(bar.GetScroll(), 1.0f);
    EXPECT_FLOAT_EQ(bar.GetOffset(), 0.625f);
    for (int i = 2; i < 700; ++i) {
        bar.Draw(target);
    }
    // Scroll 350, offset just behind it: the second item starts at 200 - 349.
    EXPECT_FLOAT_EQ(bar.GetScroll(), 350.0f);
    // With the scroll rising 0.5 per Draw, halving keeps the offset 0.5 behind it; the next Draw
    // brings it to 350, where the items are placed.
    EXPECT_NEAR(bar.GetOffset(), 349.5f, 0.01f);
    target.Clear();
    bar.Draw(target);
    EXPECT_EQ(At(0), 0x0000FFu);  // second item, drawn at 200 - 350 = -150, covers 0..33
    EXPECT_EQ(At(33), 0x0000FFu);
    EXPECT_EQ(At(34), 0u);
    EXPECT_EQ(At(50), 0xFF0000u); // first item across the wrap at 0 + 400 - 350 = 50
}

TEST_F(NaviBarTest, OffsetTakesTheShortWayAcrossTheWrap) {
    CSurface red = SolidPlane(184, 16, 0xFF0000);
    CNaviItem first(&red, HzRect{0, 0, 184, 16});
    CNaviItem second(&red, HzRect{0, 0, 184, 16});
    bar.Add(&first);
    bar.Add(&second);
    for (int i = 0; i < 800; ++i) {
        bar.Draw(target);
    }
    // 800 × 0.5 reaches the bar's full width of 400, which the next Draw wraps.
    EXPECT_FLOAT_EQ(bar.GetScroll(), 400.0f);
    const float before = bar.GetOffset();
    bar.Draw(target); // the scroll wraps to 0.5
    EXPECT_FLOAT_EQ(bar.GetScroll(), 0.5f);
    // The new scroll is taken as 0.5 − 400 when averaged, so the offset crosses the wrap instead
    // of going back about 400.
    EXPECT_FLOAT_EQ(bar.GetOffset(), (before + 0.5f - 400.0f) / 2.0f);
    EXPECT_LT(bar.GetOffset(), 1.0f);
}

TEST_F(NaviBarTest, AddMovesAnItemToTheEndAndTakesThePlaneSizeForAnEmptyRect) {
    CSurface red = SolidPlane(10, 16, 0xFF0000);
    CSurface blue = SolidPlane(20, 16, 0x0000FF);
    CNaviItem first(&red, HzRect{0, 0, 10, 16});
    // An empty rect with a gap of 0.
    CNaviItem second(&blue, HzRect{0, 0, 0, 0}, 0.0f);
    bar.Add(&first);
    bar.Add(&second);
    // Adding an item already on the bar moves it to the end, giving blue then red.
    bar.Add(&first);
    EXPECT_EQ(second.rect.right, 21); // the whole plane, key column included
    EXPECT_EQ(second.rect.bottom, 16);
    bar.Draw(target);
    EXPECT_EQ(At(0), 0x0000FFu);
    // Blue covers 0–20 with no gap after it, so red starts at 21.
    EXPECT_EQ(At(21), 0xFF0000u);
}

TEST_F(NaviBarTest, DestroyedItemsLeaveTheBar) {
    CSurface red = SolidPlane(10, 16, 0xFF0000);
    {
        CNaviItem gone(&red, HzRect{0, 0, 10, 16});
        // Added to the shared bar; leaving the block destroys the item.
        GetNaviBar().Add(&gone);
    }
    GetNaviBar().Draw(target);
    EXPECT_EQ(At(0), 0u);
}

class TextMenuTest : public ::testing::Test {
protected:
    TextMenuTest() {
        // The menu reads the fake keyboard through the shared key input; the destructor
        // disconnects it again.
        GetKeyInput().SetKeyboard(&keyboard);
        // No bindings, so the key input's own up and down codes are used.
        GetKeyInput().SetKeys({});
        buffer.CreateSurface(320, 240);
        menu.AddItem("はじめる", 10);
        menu.AddItem("つづき", 20);
        menu.AddItem("おわる", 30);
    }
    ~TextMenuTest() override { GetKeyInput().SetKeyboard(nullptr); }

    // One presented frame with these keys pressed.
    void Present(std::set<int32_t> keys = {}) {
        keyboard.down = std::move(keys);
        GetKeyInput().Poll();
        // The menu reads input and draws when the present hooks run, not through calls from the
        // test.
        CPresentHook::RunAll(buffer);
    }

    FakeKeyboard keyboard;
    CSurface buffer;
    CTextMenu menu;
};

TEST_F(TextMenuTest, CursorWrapsAtBothEnds) {
    // Up from the first item wraps to the last, whose value is 30.
    Present({kCodeUp});
    EXPECT_EQ(menu.GetCursor(), 2);
    EXPECT_EQ(menu.GetSelected(), 30);
    // Every change of keys goes through a frame with none down in between.
    Present();
    Present({kCodeDown});
    EXPECT_EQ(menu.GetCursor(), 0);
    Present();
    // Up and down together move up and then down, which ends where it began.
    Present({kCodeUp, kCodeDown}); // both: up, then down
    EXPECT_EQ(menu.GetCursor(), 0);
}

TEST_F(TextMenuTest, CursorOffsetEasesHalfWayWithIntegerSteps) {
    menu.SetCursor(2);
    std::vector<int> offsets;
    for (int i = 0; i < 8; ++i) {
        Present();
        offsets.push_back(menu.GetCursorOffset());
    }
    // Each frame sets the offset to (offset + target) / 2 in integers, with target 64 for item 2:
    // 32, 48, 56, 60, 62, 63, then (63 + 64) / 2 stays 63.
    EXPECT_EQ(offsets, (std::vector<int>{32, 48, 56, 60, 62, 63, 63, 63}));
    menu.SetCursor(0);
    Present();
    // Toward item 0: (63 + 0) / 2 = 31.
    EXPECT_EQ(menu.GetCursorOffset(), 31);
}

TEST_F(TextMenuTest, HiddenOrEmptyMenusNeitherDrawNorMove) {
    menu.SetVisible(false);
    Present({kCodeDown});
    EXPECT_EQ(menu.GetCursor(), 0);
    int lit = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            lit += (buffer.Row(y)[x] & 0xFFFFFF) != 0;
        }
    }
    // A hidden menu draws nothing and ignores the key.
    EXPECT_EQ(lit, 0);
    menu.SetVisible(true);
    menu.Clear();
    int width = -1;
    int height = -1;
    // Clear leaves no items, so the size is 0 by 0.
    menu.GetSize(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    Present({kCodeDown});
    EXPECT_EQ(menu.GetCursor(), 0);
}

TEST_F(TextMenuTest, SetCursorPastTheEndSelectsTheLastItem) {
    // Past the end is clamped to the last item.
    menu.SetCursor(7);
    EXPECT_EQ(menu.GetSelected(), 30);
    int width = 0;
    int height = 0;
    menu.GetSize(&width, &height);
    EXPECT_GT(width, 0);
    // Three items take at least 3 × 32 rows.
    EXPECT_GE(height, 3 * 32);
}

class NumberedFileTest : public ::testing::Test {
protected:
    NumberedFileTest() { SetBaseFolder(folder.Path().string() + "/"); }
    ~NumberedFileTest() override { SetBaseFolderToCurrent(); }

    void Touch(const std::string& name, int ageSeconds) {
        const std::string path = folder.Write(name, std::string("x"));
        // Sets the file's modified time to ageSeconds in the past, so the oldest-file pick can be
        // checked.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(ageSeconds));
    }

    TempDir folder;
};

TEST_F(NumberedFileTest, FreeNameModeFindsTheFirstGapOrNothing) {
    std::string name;
    // The numbers are three digits, from 000 upward.
    ASSERT_TRUE(FindNumberedFile(name, "bmp", 1000, false));
    EXPECT_EQ(name, folder.File("000.bmp"));
    Touch("000.bmp", 0);
    Touch("002.bmp", 0);
    // With 000 and 002 present, the first gap is 001.
    ASSERT_TRUE(FindNumberedFile(name, "bmp", 1000, false));
    EXPECT_EQ(name, folder.File("001.bmp"));
    Touch("001.bmp", 0);
    name = "untouched";
    // All of 000 to 002 exist, so there is nothing free within 3; the name is left as it was.
    EXPECT_FALSE(FindNumberedFile(name, "bmp", 3, false));
    EXPECT_EQ(name, "untouched");
    // A limit of 0 fails even when replacing the oldest is allowed.
    EXPECT_FALSE(FindNumberedFile(name, "bmp", 0, true));
}

TEST_F(NumberedFileTest, OldestModeFallsBackToTheOldestFileLowerNumberOnTies) {
    Touch("000.hzr", 50);
    Touch("001.hzr", 300);
    Touch("002.hzr", 300);
    std::string name;
    ASSERT_TRUE(FindNumberedFile(name, "hzr", 3, true));
    // 001 and 002 are both the oldest at 300 seconds; the lower number wins.
    EXPECT_EQ(name, folder.File("001.hzr"));
    ASSERT_TRUE(FindNumberedFile(name, "hzr", 4, true));
    EXPECT_EQ(name, folder.File("003.hzr")); // a free name still comes first
}

// Installed: the shipped demos' numbers are taken, a saved file goes to the
// user's folder, and no shipped file is ever picked to be replaced.
TEST_F(NumberedFileTest, ShippedFilesTakeTheirNumbersAndAreNeverReplaced) {
    TempDir shipped;
    shipped.Write("000.hzr", "demo");
    // The upper-case extension still takes number 001.
    shipped.Write("001.HZR", "demo");
    // The user's folder is listed first and the shipped folder second.
    const DataFoldersScope installed({AsDataFolder(folder.Path().string()), AsDataFolder(shipped.Path().string())});
    std::string name;
    ASSERT_TRUE(FindNumberedFile(name, "hzr", 50, true));
    // 000 and 001 are taken by shipped files, so the first free name is 002 in the user's folder.
    EXPECT_EQ(name, folder.File("002.hzr"));
    Touch("002.hzr", 0);
    name = "untouched";
    EXPECT_FALSE(FindNumberedFile(name, "hzr", 2, true)); // only shipped demos: nothing to replace
    EXPECT_EQ(name, "untouched");
    ASSERT_TRUE(FindNumberedFile(name, "hzr", 3, true));
    // With 002 now the only user file within 3, it is the one to replace.
    EXPECT_EQ(name, folder.File("002.hzr"));
    EXPECT_FALSE(FindNumberedFile(name, "hzr", 3, false));
}

} // namespace
