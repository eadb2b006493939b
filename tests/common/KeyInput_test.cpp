/*
 * Tests CKeyInput's per-poll key states, its bindings and their names, and the live, replay and
 * current input sources. FakeKeyboard imitates GetAsyncKeyState and counts queries per code, so
 * tests can check that unbound codes are never asked and that a code shared by two ids is asked
 * once per poll. Each fixture test binds the fake keyboard and sets no overrides, so every id
 * starts on its default code.
 */
#include "common/KeyInput.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/InputSource.h"
#include "common/KeyNames.h"

namespace {

// Keyboard with the GetAsyncKeyState rule: a key reads as down while it is
// down, and once more after it went down and up since the last query.
class FakeKeyboard final : public IKeyboardState {
public:
    // Down also marks the key tapped, so a key that goes down and up between queries still reads
    // down once.
    void Down(int32_t code) {
        down_.insert(code);
        tapped_.insert(code);
    }
    void Up(int32_t code) { down_.erase(code); }
    void Tap(int32_t code) {
        Down(code);
        Up(code);
    }

    bool IsKeyDown(int32_t code) override {
        ++queries[code];
        // Erasing consumes the tap, so it is reported at most once.
        const bool tapped = tapped_.erase(code) > 0;
        return tapped || down_.count(code) > 0;
    }

    std::map<int32_t, int> queries;

private:
    std::set<int32_t> down_;
    std::set<int32_t> tapped_;
};

// Zero in a slot means no override: the id keeps its default code.
constexpr int32_t kNoOverrides[KEY_COUNT] = {};

struct KeyInputTest : testing::Test {
    KeyInputTest() {
        keys.SetKeyboard(&keyboard);
        keys.SetKeys(kNoOverrides);
    }
    FakeKeyboard keyboard;
    CKeyInput keys;
};

// 'Z' is jump's default, as KeyNameFollowsTheBinding shows.
TEST_F(KeyInputTest, HeldKeyIsPressedOnlyInTheFirstPoll) {
    keyboard.Down('Z');
    for (int frame = 0; frame < 4; ++frame) {
        keys.Poll();
        EXPECT_TRUE(keys.IsHeld(KEY_JUMP)) << frame;
        // Held on all four polls, pressed on the first only.
        EXPECT_EQ(keys.IsPressed(KEY_JUMP), frame == 0) << frame;
        EXPECT_FALSE(keys.IsReleased(KEY_JUMP)) << frame;
    }
    keyboard.Up('Z');
    keys.Poll();
    EXPECT_FALSE(keys.IsHeld(KEY_JUMP));
    EXPECT_FALSE(keys.IsPressed(KEY_JUMP));
    // Released lasts one poll after the key goes up, then clears.
    EXPECT_TRUE(keys.IsReleased(KEY_JUMP));
    keys.Poll();
    EXPECT_FALSE(keys.IsReleased(KEY_JUMP));
}

TEST_F(KeyInputTest, TapBetweenPollsIsSeenOnce) {
    keys.Poll();
    // 27, Escape, is exit's binding; the tap is consumed by the next poll and gone by the one
    // after.
    keyboard.Tap(27);
    keys.Poll();
    EXPECT_TRUE(keys.IsPressed(KEY_EXIT));
    EXPECT_TRUE(keys.IsHeld(KEY_EXIT));
    keys.Poll();
    EXPECT_FALSE(keys.IsPressed(KEY_EXIT));
    EXPECT_FALSE(keys.IsHeld(KEY_EXIT));
}

TEST_F(KeyInputTest, ExtraPollBeforeASceneChangeSwallowsThePress) {
    keyboard.Down(13);
    keys.Poll();
    ASSERT_TRUE(keys.IsPressed(KEY_PAUSE));
    // 13, Enter, is pause's binding.
    keys.Poll(); // the scene that changes polls once more
    EXPECT_FALSE(keys.IsPressed(KEY_PAUSE));
    EXPECT_TRUE(keys.IsHeld(KEY_PAUSE));
}

TEST_F(KeyInputTest, DefaultsAndOverrides) {
    for (int id = 0; id < KEY_COUNT; ++id) {
        EXPECT_EQ(keys.GetCode(id), CKeyInput::kDefaultCodes[id]) << id;
    }
    int32_t codes[KEY_COUNT] = {};
    codes[KEY_SMILE] = 'S';
    codes[KEY_JUMP] = 32;
    keys.SetKeys(codes);
    EXPECT_EQ(keys.GetCode(KEY_SMILE), 'S');
    EXPECT_EQ(keys.GetCode(KEY_JUMP), 32);
    // 88 ('X') is attack's default, left in place because its slot was 0.
    EXPECT_EQ(keys.GetCode(KEY_ATTACK), 88);
    // Binding 0 restores the default, which for these two is no key at all.
    keys.SetKeys(kNoOverrides);
    EXPECT_EQ(keys.GetCode(KEY_SMILE), 0);
    EXPECT_EQ(keys.GetCode(KEY_RECORD), 0);
}

TEST_F(KeyInputTest, UnboundAndOutOfRangeCodesAreNeverDownNorAsked) {
    int32_t codes[KEY_COUNT] = {};
    codes[KEY_UP] = 256;
    // 256 and -1 fall outside 0 to 255, and 0 means unbound; none of them may read down or be
    // queried.
    codes[KEY_DOWN] = -1;
    keys.SetKeys(codes);
    keyboard.Down(0);
    keyboard.Down(256);
    keyboard.Down(-1);
    keys.Poll();
    EXPECT_FALSE(keys.IsHeld(KEY_SMILE));
    EXPECT_FALSE(keys.IsHeld(KEY_RECORD));
    EXPECT_FALSE(keys.IsHeld(KEY_UP));
    EXPECT_FALSE(keys.IsHeld(KEY_DOWN));
    EXPECT_EQ(keyboard.queries.count(0), 0u);
    EXPECT_EQ(keyboard.queries.count(256), 0u);
    EXPECT_EQ(keyboard.queries.count(-1), 0u);
}

TEST_F(KeyInputTest, TwoIdsOnOneCodeFireTogether) {
    int32_t codes[KEY_COUNT] = {};
    codes[KEY_ATTACK] = 'Z';
    keys.SetKeys(codes);
    keyboard.Tap('Z');
    keys.Poll();
    EXPECT_TRUE(keys.IsPressed(KEY_JUMP));
    EXPECT_TRUE(keys.IsPressed(KEY_ATTACK));
    // Jump by default and attack by override both use 'Z', yet the keyboard is asked once.
    EXPECT_EQ(keyboard.queries['Z'], 1); // asked once, the answer shared
    keyboard.Down('Z');
    keys.Poll();
    EXPECT_TRUE(keys.IsHeld(KEY_JUMP));
    EXPECT_TRUE(keys.IsHeld(KEY_ATTACK));
}

TEST_F(KeyInputTest, IdsOutOfRangeReadFalse) {
    keyboard.Down('Z');
    keys.Poll();
    // -1 comes before the first id; KEY_COUNT and 255 lie past the last.
    for (int id : {-1, static_cast<int>(KEY_COUNT), 255}) {
        EXPECT_FALSE(keys.IsHeld(id));
        EXPECT_FALSE(keys.IsPressed(id));
        EXPECT_EQ(keys.GetCode(id), 0);
    }
}

// With no keyboard set, Poll leaves every key up.
TEST(KeyInput, WithoutKeyboardEverythingIsUp) {
    CKeyInput keys;
    keys.SetKeys(kNoOverrides);
    keys.Poll();
    EXPECT_FALSE(keys.IsHeld(KEY_EXIT));
}

TEST(KeyNames, NamesEveryNamedCodeAndQuestionMarkElsewhere) {
    // Codes without a name, including those outside 0 to 255, come back as "?".
    const std::pair<int32_t, const char*> cases[] = {
        {0, "なし"},          {8, "BackSpace"},    {13, "Enter"},         {20, "Caps Lock"},
        {27, "Escape"},       {32, "Space"},       {37, "←"},             {38, "↑"},
        {39, "→"},            {40, "↓"},           {48, "0"},             {57, "9"},
        {65, "A"},            {90, "Z"},           {91, "Windows(左)"},   {96, "0(テンキー)"},
        {105, "9(テンキー)"}, {106, "*"},          {111, "/"},            {112, "F1"},
        {135, "F24"},         {144, "NumLock"},    {145, "Scroll"},       {160, "Shift(左)"},
        {165, "Menu(右)"},    {28, "変換"},        {33, "PageUp"},        {108, ",(テンキー)"},
        {186, ";"},           {189, "-"},          {220, "\\"},          {226, "\\(ろ)"},
        {1, "?"},             {7, "?"},            {58, "?"},             {136, "?"},
        {166, "?"},           {255, "?"},
        {256, "?"},           {-1, "?"},           {INT32_MAX, "?"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_STREQ(GetVirtualKeyName(code), name) << code;
    }
}

TEST_F(KeyInputTest, KeyNameFollowsTheBinding) {
    EXPECT_STREQ(keys.GetKeyName(KEY_JUMP), "Z");
    EXPECT_STREQ(keys.GetKeyName(KEY_SMILE), "なし");
    int32_t codes[KEY_COUNT] = {};
    codes[KEY_JUMP] = 32;
    // 1000 has no name, so it shows "?".
    codes[KEY_ATTACK] = 1000;
    keys.SetKeys(codes);
    EXPECT_STREQ(keys.GetKeyName(KEY_JUMP), "Space");
    EXPECT_STREQ(keys.GetKeyName(KEY_ATTACK), "?");
}

TEST_F(KeyInputTest, LiveSourceForwardsToTheKeys) {
    // The live source reads through to keys; 37 is left's default.
    CLiveInputSource live(keys);
    keyboard.Down(37);
    keys.Poll();
    EXPECT_TRUE(live.IsPressed(KEY_LEFT));
    EXPECT_TRUE(live.IsHeld(KEY_LEFT));
    EXPECT_FALSE(live.IsHeld(KEY_RIGHT));
    EXPECT_FALSE(live.IsHeld(KEY_EXIT));
}

TEST(ReplayInputSource, AnswersBitIdMinusOneForIdsOneToEight) {
    CReplayInputSource replay;
    // Bit id - 1 of each mask: pressed 0x01 is id 1 (PAUSE); held 0x80 is id 8 (SMILE) and 0x04 is
    // id 3 (LEFT).
    replay.SetFrame(0x01, 0x80 | 0x04); // pressed: PAUSE; held: SMILE, LEFT
    EXPECT_TRUE(replay.IsPressed(KEY_PAUSE));
    EXPECT_FALSE(replay.IsHeld(KEY_PAUSE));
    EXPECT_TRUE(replay.IsHeld(KEY_LEFT));
    EXPECT_TRUE(replay.IsHeld(KEY_SMILE));
    EXPECT_FALSE(replay.IsPressed(KEY_LEFT));
    replay.SetFrame(0xFF, 0xFF);
    for (int id = -1; id <= KEY_COUNT; ++id) {
        // With every bit set, only ids 1 to 8 read true; 0, -1 and KEY_COUNT read false.
        const bool inRange = id >= 1 && id <= 8;
        EXPECT_EQ(replay.IsPressed(id), inRange) << id;
        EXPECT_EQ(replay.IsHeld(id), inRange) << id;
    }
}

// Uses the shared singletons, so it puts back the live source and detaches the keyboard at the
// end.
TEST(CurrentInputSource, ReplayHidesTheKeyboardFromThePlayerOnly) {
    FakeKeyboard keyboard;
    GetKeyInput().SetKeyboard(&keyboard);
    GetKeyInput().SetKeys(kNoOverrides);
    keyboard.Down(39); // the real keyboard holds RIGHT
    GetKeyInput().Poll();
    GetReplayInputSource().SetFrame(0x00, 0x04); // the replay holds LEFT

    EXPECT_EQ(&GetInputSource(), &GetLiveInputSource());
    EXPECT_TRUE(GetInputSource().IsHeld(KEY_RIGHT));

    SetInputSource(&GetReplayInputSource());
    EXPECT_TRUE(GetInputSource().IsHeld(KEY_LEFT));
    EXPECT_FALSE(GetInputSource().IsHeld(KEY_RIGHT));
    EXPECT_TRUE(GetKeyInput().IsHeld(KEY_RIGHT)); // menus still read the keyboard

    SetInputSource(&GetLiveInputSource());
    EXPECT_TRUE(GetInputSource().IsHeld(KEY_RIGHT));
    // Setting null falls back to the live source.
    SetInputSource(nullptr);
    EXPECT_EQ(&GetInputSource(), &GetLiveInputSource());
    GetKeyInput().SetKeyboard(nullptr);
}

} // namespace
