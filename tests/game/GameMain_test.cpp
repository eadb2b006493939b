/*
 * Each test drives a CGameMain on a FakeWindow and FakeClock inside a temporary base folder, one
 * Step per frame, with exactly the keys the test holds. Settings lines are written as hobunz.ini
 * before Begin constructs and starts the game, so they take effect from the start. Resetting the
 * game pointer ends the game, and a game ended that way writes its settings back, as the music
 * test reads. The fixture clears g_gameFlags and points the base folder at the temporary folder
 * for each test, so flags and files do not carry over between tests.
 */
#include "game/GameMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/Paths.h"
#include "common/GameFlags.h"
#include "game/SceneManager.h"
#include "sound/BGMBase.h"
#include "sound/BGMDefault.h"
#include "sound/ControlRamps.h"
#include "sound/SoundDevice.h"
#include "sound/SoundFont.h"
#include "world/BgmEventSink.h"
#include "tests/game/BuiltTunes.h"
#include "tests/game/GameFakes.h"
#include "tests/support/FakeDialog.h"
#include "tests/support/TempDir.h"

namespace {

// Reads four bytes at the offset as a little-endian value. The top byte is cast before its shift
// so that a byte of 0x80 or more lands in bit 31 as unsigned. For example, the bytes 0x40 0x01 0 0
// give 320.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Any pixel of the rectangle that is not black.
bool AnyLit(const CSurface& surface, int left, int top, int right, int bottom) {
    // Scans the half-open rectangle, with right and bottom excluded. Only the low 24 colour bits
    // decide whether a pixel is lit, so the top byte of a pixel never counts.
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = surface.Row(y);
        for (int x = left; x < right; ++x) {
            if ((row[x] & 0xFFFFFF) != 0) {
                return true;
            }
        }
    }
    return false;
}

// Counts lit pixels over the whole surface, using the same 24-bit mask as AnyLit. The size is
// taken from the surface itself.
int LitCount(const CSurface& surface) {
    int width = 0;
    int height = 0;
    surface.GetSize(&width, &height);
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            count += (surface.Row(y)[x] & 0xFFFFFF) != 0;
        }
    }
    return count;
}

class GameMainTest : public ::testing::Test {
protected:
    // Each test gets its own base folder, so settings files, screenshots and replays land in the
    // temporary folder, and the flags start from their defaults.
    GameMainTest() {
        SetBaseFolder(folder.Path().string() + "/");
        g_gameFlags = GameFlags{};
    }
    ~GameMainTest() override { SetBaseFolderToCurrent(); }

    // Settings lines, then a started game on the given command line.
    void Begin(const std::string& settings, const std::string& commandText = "") {
        if (!settings.empty()) {
            folder.Write("hobunz.ini", settings);
        }
        // Tests that begin more than once reset the previous game first, so one game has ended
        // before the next starts on the same window and clock.
        game = std::make_unique<CGameMain>(window, clock);
        game->Start(commandText);
    }

    // One frame with exactly these keys down.
    bool Frame(std::set<int32_t> keys = {}) {
        // The set replaces the previous frame's keys, so any key not listed is up in this frame.
        // Step returns false once the loop should end.
        window.keyboard.down = std::move(keys);
        return game->Step();
    }

    TempDir folder;
    FakeWindow window;
    FakeClock clock;
    std::unique_ptr<CGameMain> game;
};

TEST_F(GameMainTest, InactiveWindowRuleFollowsTheBackgroundSetting) {
    struct Case {
        int background;
        bool runsWhileInactive;
        bool readsKeysWhileInactive;
    };
    // BACKGROUND 0 neither runs nor reads keys while inactive. With 1 the frame runs and presents
    // once, but the escape is ignored, so the step returns true. With 2 the escape is read and
    // ends the game without a present. 5 behaves as 2.
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{5, true, true}}) {
        SCOPED_TRACE(c.background);
        Begin("BACKGROUND " + std::to_string(c.background) + "\r\n");
        ASSERT_TRUE(Frame());
        window.active = false;
        const int presents = window.presents;
        // An exit press while inactive ends the game only when keys are read.
        EXPECT_EQ(Frame({kCodeEscape}), !c.readsKeysWhileInactive);
        EXPECT_EQ(window.presents - presents, c.runsWhileInactive && !c.readsKeysWhileInactive ? 1 : 0);
        window.active = true;
        // An empty frame after focus returns lets a held escape go up, so the escape in the next
        // frame is a fresh press.
        Frame();
        EXPECT_FALSE(Frame({kCodeEscape}));
        game.reset();
    }
}

TEST_F(GameMainTest, PausedGameResumesWhereItWas) {
    Begin("");
    Frame({kCodeF});
    window.active = false;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Frame());
    }
    EXPECT_EQ(window.presents, 2); // the splash and the one active frame
    // Only the one active step counts as a frame. The inactive steps neither present nor count,
    // and because keys are not read, F stays held.
    EXPECT_EQ(game->GetFrameStats().frames, 1u);
    EXPECT_TRUE(GetKeyInput().IsHeld(KEY_FPS));
}

TEST_F(GameMainTest, KeyHeldWhenFocusIsLostStaysHeldButActsOnce) {
    // BACKGROUND 1 keeps frames running while inactive but freezes the key state. The capture
    // taken on the active frame therefore never repeats, even though C stays held.
    Begin("BACKGROUND 1\r\n");
    Frame();
    Frame({kCodeF, kCodeC});
    EXPECT_TRUE(std::filesystem::exists(folder.File("000.bmp")));
    window.active = false;
    for (int i = 0; i < 3; ++i) {
        Frame(); // the keys went up, but nobody reads them now
        EXPECT_TRUE(GetKeyInput().IsHeld(KEY_FPS));
        EXPECT_TRUE(GetKeyInput().IsHeld(KEY_CAPTURE));
        EXPECT_FALSE(GetKeyInput().IsPressed(KEY_CAPTURE));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("001.bmp")));
    window.active = true;
    // Once the window is active again, keys are read, and F, which went up meanwhile, is no longer
    // held.
    Frame();
    EXPECT_FALSE(GetKeyInput().IsHeld(KEY_FPS));
}

TEST_F(GameMainTest, CaptureWritesNumberedScreenshotsOfTheFrame) {
    Begin("");
    // An existing 000.bmp is skipped, and the capture takes the next free number.
    folder.Write("000.bmp", std::string("taken"));
    Frame({kCodeC});
    const std::vector<uint8_t> bmp = ReadWholeFile(folder.File("001.bmp"));
    // The capture is a 54-byte header plus 320 × 240 pixels of 3 bytes each: 54 + 230400 = 230454.
    // Each row is 960 bytes, already a multiple of four, so the rows carry no padding.
    ASSERT_EQ(bmp.size(), 54u + 320u * 3u * 240u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Width is at offset 18, height at 22, and bits per pixel at 28.
    EXPECT_EQ(Le32(bmp, 18), 320u);
    EXPECT_EQ(Le32(bmp, 22), 240u);
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(ReadWholeFile(folder.File("000.bmp")).size(), 5u); // never overwritten
    Frame({kCodeC}); // still held: no second picture
    EXPECT_FALSE(std::filesystem::exists(folder.File("002.bmp")));
}

TEST_F(GameMainTest, FrameRateOverlayShowsOnlyWhileItsKeyIsHeld) {
    Begin("");
    Frame();
    // The overlay area checked is the 120 × 30 top-left corner of the back buffer.
    EXPECT_FALSE(AnyLit(window.backBuffer, 0, 0, 120, 30));
    Frame({kCodeF});
    EXPECT_TRUE(AnyLit(window.backBuffer, 0, 0, 120, 30));
    Frame();
    EXPECT_FALSE(AnyLit(window.backBuffer, 0, 0, 120, 30));
}

TEST_F(GameMainTest, ZoomedGameDrawsIntoItsPlaneAndEnlargesIt) {
    // With ZOOM 1 the window opens at twice 320 × 240. The game draws on a separate 320 × 240
    // plane, and that plane is enlarged into the back buffer.
    Begin("ZOOM 1\r\n");
    int width = 0;
    int height = 0;
    window.backBuffer.GetSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    CSurface& plane = game->GetDrawTarget();
    plane.GetSize(&width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // The splash is on the plane, away from its edges; enlarged, each of its
    // pixels covers 2 x 2 of the window.
    const int lit = LitCount(plane);
    EXPECT_GT(lit, 0);
    EXPECT_EQ(LitCount(window.backBuffer), 4 * lit);
}

// The whole factor the player sized the window to is the next start's ZOOM,
// up to what the largest screen holds; a full-screen run and an unknown size
// leave it alone.
TEST_F(GameMainTest, TheWindowSizeThePlayerChoseIsKeptAsZoom) {
    // The stored ZOOM is one less than the shown factor, capped at the largest screen's factor. A
    // factor of 3 on a screen of 4 gives 2, 9 on 8 gives 7, and 9 on 12 gives 8. A shown scale of
    // 0 keeps ZOOM 1, and full screen keeps the default 0.
    const struct {
        const char* settings;
        int shownScale;
        int screenScale;
        int32_t zoom;
    } cases[] = {
        {"", 3, 4, 2}, {"ZOOM 2\r\n", 1, 4, 0}, {"", 9, 4, 3},           {"", 9, 8, 7},
        {"", 9, 12, 8}, {"ZOOM 1\r\n", 0, 4, 1}, {"FULLSCREEN 1\r\n", 3, 4, 0},
    };
    for (const auto& c : cases) {
        window.screenScale = c.screenScale;
        Begin(c.settings);
        // The shown scale is set after Begin, so it stands for the size the window has when the
        // game finishes, not the size it opened at.
        window.shownScale = c.shownScale;
        Frame();
        game->Finish();
        EXPECT_EQ(game->GetSettings().ZOOM, c.zoom) << c.settings << c.shownScale;
        game.reset();
        // Begin writes no file when the settings are empty, so the file the finished game wrote
        // must go before the next case.
        std::filesystem::remove(folder.File("hobunz.ini"));
    }
}

// ZOOM opens the window as large as asked while the largest screen holds it,
// else as large as that screen holds; with no screen known, unzoomed.
TEST_F(GameMainTest, ZoomIsCappedByTheLargestScreen) {
    // The window factor is ZOOM + 1, capped at the screen's factor, and the height is always three
    // quarters of the width. ZOOM 7 on a screen of 8 gives 8 × 320 = 2560. On a screen of 2 it
    // gives 640. An unknown screen, or a negative ZOOM, gives 320.
    const struct {
        const char* settings;
        int screenScale;
        int width;
    } cases[] = {
        {"ZOOM 7\r\n", 8, 2560}, {"ZOOM 7\r\n", 12, 2560}, {"ZOOM 7\r\n", 2, 640},
        {"ZOOM 1\r\n", 1, 320},  {"ZOOM 3\r\n", 0, 320},   {"ZOOM -4\r\n", 8, 320},
    };
    for (const auto& c : cases) {
        window.screenScale = c.screenScale;
        Begin(c.settings);
        int width = 0;
        int height = 0;
        window.backBuffer.GetSize(&width, &height);
        EXPECT_EQ(width, c.width) << c.settings << c.screenScale;
        EXPECT_EQ(height, c.width * 3 / 4) << c.settings << c.screenScale;
        // Discarding keeps the ended game from writing its settings back before the next case
        // writes its own.
        game->GetSettings().Discard();
        game.reset();
    }
}

TEST_F(GameMainTest, ExitKeyEndsTheLoop) {
    Begin("");
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame({kCodeEscape}));
}

TEST_F(GameMainTest, MusicKeysSwitchPlayersCarryingTheTuneOver) {
    constexpr int32_t kNone = 49, kDefault = 50, kUser = 51; // '1', '2', '3'
    // Without a sound device the default tunes cannot play: the silent
    // player stays, and so does the setting.
    Begin("BGM 1\r\n");
    EXPECT_EQ(game->GetBgmMode(), 0);
    EXPECT_STREQ(game->GetBgm().GetName(), "CBGMBase");
    Frame(); // the title asks for its own tune
    // Tune 5 is set by hand so that each later switch can show the tune being carried over to the
    // new player.
    game->GetBgm().Play(5);
    Frame({kDefault});
    EXPECT_EQ(game->GetBgmMode(), 0);
    EXPECT_EQ(game->GetSettings().BGM, 1);

    const struct {
        int32_t key;
        int32_t mode;
        const char* player;
    } steps[] = {{kUser, 2, "CBGMUser"}, {kNone, 0, "CBGMBase"}, {kUser, 2, "CBGMUser"}};
    for (const auto& step : steps) {
        // Each press is followed by an empty frame, so the next step's key is a fresh press.
        Frame({step.key});
        EXPECT_EQ(game->GetBgmMode(), step.mode);
        EXPECT_EQ(game->GetSettings().BGM, step.mode);
        EXPECT_STREQ(game->GetBgm().GetName(), step.player);
        EXPECT_EQ(game->GetBgm().GetTune(), 5);
        Frame();
    }
    game.reset();
    std::ifstream written(folder.File("hobunz.ini"));
    std::string first;
    // The settings file ends its lines in CR LF, so getline leaves the CR on the line it returns.
    std::getline(written, first);
    EXPECT_EQ(first, "BGM 2\r");
}

TEST_F(GameMainTest, TheWorldsMusicEventsReachTheCurrentPlayer) {
    // The headless device lets the default player start. It is switched off again at the end so
    // later tests keep the silent fallback.
    UseHeadlessSoundDevice(true);
    CopyBuiltTunes(folder);
    Begin("BGM 1\r\n");
    ASSERT_STREQ(game->GetBgm().GetName(), "CBGMDefault");
    ASSERT_NE(GetBgmEventSink(), nullptr);
    // Event 3 reaches the default player and sets the kVolume ramp at index 5 to a target of 110.
    // After the game ends, the global sink is cleared.
    GetBgmEventSink()->OnBgmEvent(3, 0.0);
    const auto& bgm = dynamic_cast<const CBGMDefault&>(game->GetBgm());
    EXPECT_EQ(bgm.GetControlRamps()->GetRamp(CControlRamps::kVolume, 5).target, 110.0f);
    game.reset();
    EXPECT_EQ(GetBgmEventSink(), nullptr);
    UseHeadlessSoundDevice(false);
}

TEST_F(GameMainTest, TheSoundFontLineNamesTheSynthesisersSoundFont) {
    // A quoted name keeps its spaces, and an unquoted name is taken as it is. With no SOUNDFONT
    // line, the name is empty.
    for (const auto& [line, file] : std::vector<std::pair<std::string, std::string>>{
             {"SOUNDFONT \"/my fonts/Big GM.sf2\"\r\n", "/my fonts/Big GM.sf2"},
             {"SOUNDFONT plain.sf2\r\n", "plain.sf2"},
             {"BGM 0\r\n", ""}}) {
        Begin(line);
        EXPECT_EQ(GetSoundFontFile(), file) << line;
        game.reset();
    }
}

TEST_F(GameMainTest, CommandLineSetsFlagsFileNameAndFirstScene) {
    // RECORD would ask for a video file through a desktop dialog.
    const FakeDialog noDialog("", {});
    // RECORD adds .hzr to the quoted name, sets the video flag, and opens in a window even though
    // FULLSCREEN 1 is asked for.
    Begin("FULLSCREEN 1\r\n", "RECORD \"my replay\"");
    EXPECT_EQ(game->GetFileName(), "my replay.hzr");
    EXPECT_EQ(g_gameFlags.videoRecording, 1);
    EXPECT_EQ(game->GetSettings().FULLSCREEN, 0);
    EXPECT_FALSE(window.fullScreen);
    // The replay scene opens even when the replay cannot be played.
    EXPECT_TRUE(Frame());
    EXPECT_EQ(game->GetSceneManager().GetCurrentSceneId(), kSceneReplay);
    game.reset();

    g_gameFlags.stageNumber = 7;
    // The command word may be lowercase. A command without a stage number leaves the stage number
    // already in the flags, here 7.
    Begin("", "test \"stages\" visiblehit");
    EXPECT_EQ(game->GetFileName(), "stages.hzs");
    EXPECT_EQ(g_gameFlags.testPlay, 1);
    EXPECT_EQ(g_gameFlags.visibleHit, 1);
    EXPECT_EQ(g_gameFlags.stageNumber, 7);
}

TEST_F(GameMainTest, FrameLimitEndsTheLoopAndCountsFrames) {
    Begin("");
    // With a limit of 3, the third step returns false and still counts. The stats span the two 25
    // ms clock advances, giving 50.
    game->SetFrameLimit(3);
    EXPECT_TRUE(Frame());
    clock.now += 25;
    EXPECT_TRUE(Frame());
    clock.now += 25;
    EXPECT_FALSE(Frame());
    const FrameStats& stats = game->GetFrameStats();
    EXPECT_EQ(stats.frames, 3u);
    EXPECT_EQ(stats.lastFrame - stats.firstFrame, 50u);
}

TEST_F(GameMainTest, MainRunsUntilTheWindowCloses) {
    CGameMain closing(window, clock);
    window.open = false;
    // PumpMessages reports the window closed, so Main shows only the splash and counts no frame.
    closing.Main({});
    EXPECT_EQ(window.presents, 1); // the splash only
    EXPECT_EQ(closing.GetFrameStats().frames, 0u);
}

} // namespace
