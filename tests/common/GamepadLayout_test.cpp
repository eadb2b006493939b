/*
 * Tests that CGamepadLayout reads action buttons from settings lines, keeps defaults for lines it
 * rejects, and writes its choices back without losing unrelated lines. ReadFrom writes ini text
 * into a temporary folder, opens it through CSettings with a manual clock, and reads a layout from
 * those settings. Both tests read settings, so the layout depends on CSettings parsing the file.
 */
#include "common/GamepadLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "common/KeyInput.h"
#include "common/Settings.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempDir.h"

namespace {

struct GamepadLayoutTest : testing::Test {
    TempDir dir;
    ManualClock clock{5000};

    CGamepadLayout ReadFrom(const std::string& text) {
        dir.Write("hobunz.ini", text);
        CSettings settings(dir.File("hobunz.ini"), clock);
        settings.Discard();
        CGamepadLayout layout;
        layout.Read(settings);
        return layout;
    }
};

struct Expected {
    PadButton jump, attack, smile, pause, exit;
};

void ExpectLayout(const CGamepadLayout& layout, const Expected& e, const std::string& why) {
    EXPECT_EQ(layout.GetButton(KEY_JUMP), e.jump) << why;
    EXPECT_EQ(layout.GetButton(KEY_ATTACK), e.attack) << why;
    EXPECT_EQ(layout.GetButton(KEY_SMILE), e.smile) << why;
    EXPECT_EQ(layout.GetButton(KEY_PAUSE), e.pause) << why;
    EXPECT_EQ(layout.GetButton(KEY_EXIT), e.exit) << why;
}

TEST_F(GamepadLayoutTest, SettingsLinesMoveActionsAndBadOnesKeepTheDefault) {
    const Expected defaults{PAD_A, PAD_B, PAD_X, PAD_START, PAD_BACK};
    struct Case {
        const char* text;
        Expected expected;
    };
    // The cases show names matched without regard to case and extra spaces allowed, while an
    // unknown button, a missing value or a number leaves every default in place.
    const Case cases[] = {
        {"", defaults},
        {"BGM 1\r\n", defaults},
        {"PADJUMP B\r\nPADATTACK A\r\n", {PAD_B, PAD_A, PAD_X, PAD_START, PAD_BACK}},
        {"padsmile rb\r\nPADPAUSE   Y\r\nPADEXIT LStick\r\n", {PAD_A, PAD_B, PAD_RB, PAD_Y, PAD_LSTICK}},
        {"PADJUMP Z\r\nPADATTACK\r\nPADSMILE 3\r\n", defaults},
        {"PADSMILE NONE\r\n", {PAD_A, PAD_B, PAD_NONE, PAD_START, PAD_BACK}},
        {"PADJUMP A extra words\r\n", defaults},
        // Exit on the pause button would end the game at every pause.
        {"PADEXIT START\r\n", {PAD_A, PAD_B, PAD_X, PAD_START, PAD_NONE}},
        {"PADPAUSE BACK\r\n", {PAD_A, PAD_B, PAD_X, PAD_BACK, PAD_NONE}},
    };
    // Each case's text doubles as its failure message.
    for (const Case& c : cases) ExpectLayout(ReadFrom(c.text), c.expected, c.text);
    EXPECT_EQ(CGamepadLayout().GetButton(KEY_UP), PAD_NONE) << "directions are the d-pad's and the stick's";
}

TEST_F(GamepadLayoutTest, WrittenLinesReadBackAndOtherLinesSurvive) {
    const std::string ini = dir.File("hobunz.ini");
    dir.Write("hobunz.ini", "FUTURE x\r\nPADJUMP Y\r\nBGM 2\r\n");
    {
        CSettings settings(ini, clock);
        CGamepadLayout layout;
        layout.Read(settings);
        layout.SetButton(KEY_ATTACK, PAD_RB);
        layout.SetButton(KEY_UP, PAD_A); // not assignable: ignored
        layout.Write(settings);
    }
    CSettings again(ini, clock);
    again.Discard();
    EXPECT_EQ(again.GetOtherLine("FUTURE"), "x");
    EXPECT_EQ(again.BGM, 2);
    CGamepadLayout layout;
    layout.Read(again);
    // Jump comes from the file, attack from SetButton; smile, pause and exit keep their defaults.
    ExpectLayout(layout, {PAD_Y, PAD_RB, PAD_X, PAD_START, PAD_BACK}, "round trip");
    EXPECT_EQ(layout.GetButton(KEY_UP), PAD_NONE);
}

} // namespace
