// The code the tool stores for a physical key against what the game's own
// keyboard does when that key is pressed.
#include "tools/config/model/KeyCapture.h"

#include <gtest/gtest.h>

#include "platform/sdl/SdlKeyboard.h"
#include "tests/config/UsKeyboard.h"

namespace {

TEST(KeyCapture, TheStoredCodeIsAKeyTheGameSeesPressed)
{
    constexpr int kX11Offset = 8;
    for (const PhysicalKey& key : UsKeyboard()) {
        SCOPED_TRACE(key.name);
        const int32_t stored = VirtualKeyOfX11Keycode(key.evdev + kX11Offset);
        ASSERT_NE(stored, 0);
        CSdlKeyboard game;
        EXPECT_FALSE(game.IsKeyDown(stored));
        game.OnKey(key.scancode, true);
        EXPECT_TRUE(game.IsKeyDown(stored));
        game.OnKey(key.scancode, false);
        EXPECT_FALSE(game.IsKeyDown(stored));
        const VirtualKeyCodes produced = VirtualKeysOfScancode(key.scancode);
        EXPECT_EQ(stored, produced.generic != 0 ? produced.generic : produced.specific);
    }
}

TEST(KeyCapture, KeysWithoutACodeStoreNone)
{
    for (const int x11 : {0, 8, 8 + 113, 8 + 115, 255, 256, 100000, -3}) // nothing, mute, volume up, out of range
        EXPECT_EQ(VirtualKeyOfX11Keycode(x11), 0) << x11;
}

} // namespace
