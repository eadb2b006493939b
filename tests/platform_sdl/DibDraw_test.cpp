/*
 * Tests CDIBDraw, which keeps a CSurface back buffer and presents it to the application window
 * through SDL's renderer. SetDisplay sizes the buffer and window or switches to full screen.
 * Present copies a changed frame and runs visible hooks. Pixels are read back from the renderer to
 * see what is shown, and GetCopyCount tells how many frames were really copied. Most tests run
 * inside RunInApp because SetDisplay needs the application's window. ComputeLetterbox and
 * LargestScreenScale are also checked as plain functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/DibDraw.h"
#include "platform/sdl/Window.h"
#include "tests/platform_sdl/SdlTestSupport.h"

namespace {

class DibDrawTest : public ::testing::Test {
protected:
    // The full-screen flag and the switch function are global, so they are cleared after each
    // test. Otherwise the refusing switch would reach later tests.
    void TearDown() override
    {
        SetGlobalFullScreen(false);
        SetFullScreenSwitch(nullptr);
    }
};

HzSize BackBufferSize(CDIBDraw& presenter)
{
    HzSize size{};
    presenter.GetBackBuffer().GetSize(&size.width, &size.height);
    return size;
}

HzSize WindowSize(const CWindow& window)
{
    HzSize size{};
    SDL_GetWindowSize(window.GetHWnd(), &size.width, &size.height);
    return size;
}

// What the window shows now, read back from the renderer.
uint32_t ShownPixel(const CWindow& window, int x, int y)
{
    // Reads through the window's own renderer. A failed read is recorded as a test failure and
    // leaves 0.
    SDL_Renderer* renderer = SDL_GetRenderer(window.GetHWnd());
    const SDL_Rect spot = {x, y, 1, 1};
    uint32_t pixel = 0;
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    // Only RGB is compared; for example, a read of 0xFF112233 gives 0x112233.
    return pixel & 0xFFFFFF;
}

TEST_F(DibDrawTest, ZoomedDisplayHasADoubleSizeBackBufferAndWindow)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        // In windowed mode, both the back buffer and the window take the requested 640x480.
        EXPECT_EQ(presenter.SetDisplay(false, 640, 480, 0), 0);
        EXPECT_EQ(BackBufferSize(presenter).width, 640);
        EXPECT_EQ(BackBufferSize(presenter).height, 480);
        EXPECT_EQ(WindowSize(app.GetWindow()).width, 640);
        EXPECT_EQ(WindowSize(app.GetWindow()).height, 480);

        // Width and height of 0 keep the current size.
        EXPECT_EQ(presenter.SetDisplay(false, 0, 0, 0), 0);
        EXPECT_EQ(BackBufferSize(presenter).width, 640);

        // Asking for 320x240 afterwards shrinks both the buffer and the window.
        EXPECT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        EXPECT_EQ(BackBufferSize(presenter).width, 320);
        EXPECT_EQ(WindowSize(app.GetWindow()).height, 240);
    });
}

TEST_F(DibDrawTest, ImpossibleSizeKeepsTheOldDisplay)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        // A negative width returns 2 and leaves the buffer and window at 320x240. A later 0, 0
        // call keeps that size.
        EXPECT_EQ(presenter.SetDisplay(false, -5, 240, 0), 2);
        EXPECT_EQ(BackBufferSize(presenter).width, 320);
        EXPECT_EQ(WindowSize(app.GetWindow()).width, 320);
        EXPECT_EQ(presenter.SetDisplay(false, 0, 0, 0), 0);
        EXPECT_EQ(BackBufferSize(presenter).width, 320);
    });
}

// SDL's dummy driver has one screen of 1024 x 768.
TEST_F(DibDrawTest, LargestScreenScaleCountsWholeFits)
{
    RunInApp([](TestApp&) {
        // 1024/320 is 3 and 768/240 is 3, so 3 whole fits. 1025 is one pixel too wide for even one
        // fit, and a zero width gives 0.
        EXPECT_EQ(LargestScreenScale(320, 240), 3);
        EXPECT_EQ(LargestScreenScale(1024, 768), 1);
        EXPECT_EQ(LargestScreenScale(1025, 768), 0);
        EXPECT_EQ(LargestScreenScale(0, 240), 0);
    });
}

TEST_F(DibDrawTest, PresentShowsTheFrameOneToOneInAWindow)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        CSurface& frame = presenter.GetBackBuffer();
        frame.Row(0)[0] = 0x00112233;
        frame.Row(239)[319] = 0x00445566;
        // Present ignores the 0xFF top byte, so 0xFF778899 shows as 0x778899.
        frame.Row(120)[7] = 0xFF778899; // the top byte is no alpha here
        presenter.Present();
        // One Present right after SetDisplay makes exactly one copy.
        EXPECT_EQ(presenter.GetCopyCount(), 1u);
        EXPECT_EQ(ShownPixel(app.GetWindow(), 0, 0), 0x112233u);
        EXPECT_EQ(ShownPixel(app.GetWindow(), 319, 239), 0x445566u);
        EXPECT_EQ(ShownPixel(app.GetWindow(), 7, 120), 0x778899u);
    });
}

TEST_F(DibDrawTest, TheFrameIsHandedOverInTheWindowsOwnFormat)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        // The back buffer's 0xAARRGGBB words are this layout; SDL then copies
        // the frame as it is.
        const uint32_t windowFormat = SDL_GetWindowPixelFormat(app.GetWindow().GetHWnd());
        // Pins the window format, so the equality with the frame format cannot pass with some
        // other layout.
        ASSERT_EQ(windowFormat, static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888));
        EXPECT_EQ(presenter.GetFrameFormat(), windowFormat);
    });
}

TEST_F(DibDrawTest, FullScreenScalesByWholeFactorsAndCentresWithBlackBars)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        // In full screen the back buffer keeps the asked 320x240, while the window covers the
        // desktop.
        ASSERT_EQ(presenter.SetDisplay(true, 320, 240, 0), 0);
        EXPECT_TRUE(presenter.IsFullScreen());
        EXPECT_TRUE(app.GetWindow().IsFullScreen());
        EXPECT_EQ(BackBufferSize(presenter).width, 320);

        SDL_DisplayMode desktop{};
        SDL_GetDesktopDisplayMode(0, &desktop);
        const LetterboxRect box = presenter.GetPictureRect();
        // The picture rect must equal ComputeLetterbox for the desktop; for example, 1024x768
        // gives scale 3 at (32, 24).
        EXPECT_EQ(box, ComputeLetterbox(desktop.w, desktop.h, 320, 240));
        ASSERT_GE(box.scale, 2);

        CSurface& frame = presenter.GetBackBuffer();
        // On screen, red fills the scale x scale square at the box corner, and green begins scale
        // pixels to its right.
        frame.Row(0)[0] = 0x00FF0000;
        frame.Row(0)[1] = 0x0000FF00;
        presenter.Present();
        const CWindow& window = app.GetWindow();
        EXPECT_EQ(ShownPixel(window, box.x, box.y), 0xFF0000u);
        EXPECT_EQ(ShownPixel(window, box.x + box.scale - 1, box.y + box.scale - 1), 0xFF0000u);
        EXPECT_EQ(ShownPixel(window, box.x + box.scale, box.y), 0x00FF00u);
        ASSERT_GT(box.x, 0);
        // The column just left of the picture is a black bar.
        EXPECT_EQ(ShownPixel(window, box.x - 1, box.y), 0u);

        // Going back to windowed mode restores a window of the asked size.
        EXPECT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        EXPECT_FALSE(presenter.IsFullScreen());
        EXPECT_EQ(WindowSize(window).width, 320);
    });
}

// A window the player resizes: a zoomed frame (twice the picture unit) is
// shown at the largest whole multiple of the unit that fits, centred with
// black bars, every picture pixel an equal square.
TEST_F(DibDrawTest, AResizedWindowShowsWholeMultiplesOfThePictureUnit)
{
    struct Case {
        int windowWidth, windowHeight;
        LetterboxRect expected;
    };
    // With a 320x240 unit, 1000x800 gives min(3, 3) = 3, so 960x720 at ((1000-960)/2, (800-720)/2)
    // = (20, 40). 700x500 gives scale 2 at (30, 10). 320x240 gives scale 1, which halves the
    // 640x480 frame.
    const Case cases[] = {
        {960, 720, {3, 0, 0, 960, 720}},
        {1000, 800, {3, 20, 40, 960, 720}},
        {700, 500, {2, 30, 10, 640, 480}},
        {320, 240, {1, 0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        RunInApp([&c](TestApp& app) {
            CDIBDraw presenter;
            // The unit is set before SetDisplay. The 640x480 frame then holds two frame pixels per
            // unit pixel.
            presenter.SetPictureUnit(320, 240);
            ASSERT_EQ(presenter.SetDisplay(false, 640, 480, 0), 0);
            CWindow& window = app.GetWindow();
            // Resizes the SDL window and queues the matching event. The presenter recomputes its
            // rect when the pump delivers the event.
            SDL_SetWindowSize(window.GetHWnd(), c.windowWidth, c.windowHeight);
            PushWindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED, c.windowWidth, c.windowHeight);
            app.PumpMessages();
            EXPECT_EQ(presenter.GetPictureRect(), c.expected);

            // One picture pixel is two frame pixels: red at the frame's top
            // left 2 x 2, green beside it.
            CSurface& frame = presenter.GetBackBuffer();
            frame.Clear();
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) {
                    frame.Row(y)[x] = 0x00FF0000;
                    frame.Row(y)[x + 2] = 0x0000FF00;
                }
            presenter.Present();
            const LetterboxRect& box = c.expected;
            EXPECT_EQ(ShownPixel(window, box.x, box.y), 0xFF0000u);
            EXPECT_EQ(ShownPixel(window, box.x + box.scale - 1, box.y + box.scale - 1), 0xFF0000u);
            EXPECT_EQ(ShownPixel(window, box.x + box.scale, box.y), 0x00FF00u);
            // The third picture pixel, frame columns 4 and 5, was cleared, so it shows black.
            EXPECT_EQ(ShownPixel(window, box.x + 2 * box.scale, box.y), 0u);
            if (box.x > 0) {
                EXPECT_EQ(ShownPixel(window, box.x - 1, box.y), 0u);
            }
        });
    }
}

// The system refuses full screen: the windowed fall-back is a window of the
// asked size, not the display-sized one made ready for full screen.
TEST_F(DibDrawTest, ARefusedFullScreenFallsBackToAWindowOfTheAskedSize)
{
    // The switch refuses any nonzero flags, that is entering full screen, through SDL_SetError,
    // which returns -1. Flags of 0 still reach SDL.
    SetFullScreenSwitch([](SDL_Window* window, uint32_t flags) {
        return flags != 0 ? SDL_SetError("refused") : SDL_SetWindowFullscreen(window, flags);
    });
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        // SetDisplay still returns 0, because falling back to a window counts as success.
        EXPECT_EQ(presenter.SetDisplay(true, 320, 240, 0), 0);
        EXPECT_FALSE(presenter.IsFullScreen());
        EXPECT_FALSE(app.GetWindow().IsFullScreen());
        EXPECT_EQ(WindowSize(app.GetWindow()).width, 320);
        EXPECT_EQ(WindowSize(app.GetWindow()).height, 240);
        EXPECT_EQ(presenter.GetPictureRect(), (LetterboxRect{1, 0, 0, 320, 240}));

        // A later full-screen request for 640x480 falls back to a window of that size too.
        EXPECT_EQ(presenter.SetDisplay(true, 640, 480, 0), 0);
        EXPECT_EQ(WindowSize(app.GetWindow()).width, 640);
        EXPECT_EQ(WindowSize(app.GetWindow()).height, 480);
    });
}

TEST_F(DibDrawTest, NothingIsCopiedWhileMinimisedAndCopyingResumesAfterRestore)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        // Every frame calls GetBackBuffer, so each Present has a changed frame to copy.
        auto frame = [&] {
            presenter.GetBackBuffer();
            presenter.Present();
        };
        frame();
        EXPECT_EQ(presenter.GetCopyCount(), 1u);

        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_MINIMIZED);
        app.PumpMessages();
        // While the window is minimised, Present copies nothing.
        frame();
        frame();
        EXPECT_EQ(presenter.GetCopyCount(), 1u);

        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_RESTORED);
        app.PumpMessages();
        // After the restore, the next changed frame is copied again.
        frame();
        EXPECT_EQ(presenter.GetCopyCount(), 2u);
    });
}

TEST_F(DibDrawTest, OnlyAChangedFrameIsCopiedAndExposeRepaintsAtOnce)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        presenter.Present(); // the new display counts as changed
        // With no change since the last copy, this Present does not copy.
        presenter.Present();
        EXPECT_EQ(presenter.GetCopyCount(), 1u);

        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_EXPOSED);
        // The Expose is handled inside PumpMessages, which copies the frame without a Present
        // call.
        app.PumpMessages();
        EXPECT_EQ(presenter.GetCopyCount(), 2u);
    });
}

class Recorder {
public:
    std::vector<std::string> log;
};

class BeforeHook : public CBeforePresentHook {
public:
    BeforeHook(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
    void OnDraw(ISurface& presenter) override
    {
        // Draws through the presenter: lands in the back buffer.
        presenter.Clear();
        r_.log.push_back(name_);
    }

private:
    Recorder& r_;
    std::string name_;
};

class Overlay : public COverlayHook {
public:
    explicit Overlay(Recorder& r) : r_(r) {}
    void OnDraw(CSurface& frame) override
    {
        // Writes one pixel at the overlay's set position straight into the frame.
        frame.Row(GetY())[GetX()] = 0x00ABCDEF;
        r_.log.push_back("overlay");
    }

private:
    Recorder& r_;
};

class AfterHook : public CAfterPresentHook {
public:
    explicit AfterHook(Recorder& r) : r_(r) {}
    void OnDraw(ISurface&) override { r_.log.push_back("after"); }

private:
    Recorder& r_;
};

TEST_F(DibDrawTest, HooksRunBeforeThenOverlayThenAfterAndOnlyWhenVisible)
{
    RunInApp([](TestApp& app) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        presenter.Present();
        Recorder recorder;
        // The hooks are never added by hand: constructing them inside the application is enough
        // for Present to run them.
        AfterHook after(recorder);
        Overlay overlay(recorder);
        BeforeHook menuA(recorder, "menuA");
        BeforeHook menuB(recorder, "menuB");
        overlay.SetPosition(5, 6);
        // A hook hidden with SetVisible(false) is skipped when Present runs the hooks.
        menuB.SetVisible(false);

        // With true, visible hooks run in the order before, overlay, after, whatever their
        // construction order. The next call with false runs none and copies nothing.
        presenter.Present(nullptr, true);
        EXPECT_EQ(recorder.log, (std::vector<std::string>{"menuA", "overlay", "after"}));
        // An overlay changes the frame, so it is copied without GetBackBuffer.
        EXPECT_EQ(presenter.GetCopyCount(), 2u);
        // The overlay's pixel reaches the screen at (5, 6).
        EXPECT_EQ(ShownPixel(app.GetWindow(), 5, 6), 0xABCDEFu);

        recorder.log.clear();
        presenter.Present(nullptr, false);
        EXPECT_TRUE(recorder.log.empty());
        EXPECT_EQ(presenter.GetCopyCount(), 2u);
    });
}

TEST_F(DibDrawTest, HooksWithoutAPresenterOrOutlivingItAreHarmless)
{
    Recorder recorder;
    Overlay orphan(recorder); // no application, so no presenter to join
    RunInApp([&](TestApp&) {
        auto presenter = std::make_unique<CDIBDraw>();
        ASSERT_EQ(presenter->SetDisplay(false, 320, 240, 0), 0);
        Overlay overlay(recorder);
        presenter->Present();
        EXPECT_EQ(recorder.log.size(), 1u);
        // When the lambda returns, the overlay is destroyed after its presenter, and this must not
        // fail.
        presenter.reset(); // the hook goes after its presenter
    });
}

TEST_F(DibDrawTest, DrawingOperationsGoToTheBackBuffer)
{
    RunInApp([](TestApp&) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 320, 240, 0), 0);
        CSurface sprite;
        ASSERT_EQ(sprite.CreateSurface(2, 2), 0);
        sprite.Row(1)[1] = 0x00123456;
        // Sprite pixel (1, 1) drawn at (10, 20) lands at back-buffer (11, 21).
        EXPECT_EQ(presenter.BlitOpaque(&sprite, 10, 20), 0);
        EXPECT_EQ(presenter.GetBackBuffer().Row(21)[11], 0x00123456u);

        int width = 0, height = 0;
        presenter.GetSize(&width, &height);
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 240);
        EXPECT_EQ(presenter.GetType(), 0);
        EXPECT_FALSE(presenter.IsAlpha());
        // The presenter refuses CreateSurface with 1, and its size comes only from SetDisplay.
        EXPECT_EQ(presenter.CreateSurface(8, 8), 1);
        // Alpha reads 255 inside 320x240 and 0 outside, for example at x = 320 or y = -1.
        EXPECT_EQ(presenter.GetPixelAlpha(0, 0), 255);
        EXPECT_EQ(presenter.GetPixelAlpha(319, 239), 255);
        EXPECT_EQ(presenter.GetPixelAlpha(320, 0), 0);
        EXPECT_EQ(presenter.GetPixelAlpha(0, -1), 0);
    });
}

TEST_F(DibDrawTest, WithoutAWindowThereIsNoDisplayAndPresentDoesNothing)
{
    CDIBDraw presenter;
    // Without an application window, SetDisplay returns 1, Present copies nothing and the back
    // buffer stays 0 wide.
    EXPECT_EQ(presenter.SetDisplay(false, 320, 240, 0), 1);
    presenter.Present();
    EXPECT_EQ(presenter.GetCopyCount(), 0u);
    EXPECT_EQ(BackBufferSize(presenter).width, 0);
}

TEST_F(DibDrawTest, ABackBufferResizedBehindThePresenterIsNeverCopiedPastItsTexture)
{
    RunInApp([](TestApp&) {
        CDIBDraw presenter;
        ASSERT_EQ(presenter.SetDisplay(false, 32, 24, 0), 0);
        // The back buffer is regrown to 64x48 while the texture stays 32x24. A rect reaching far
        // outside still gives one copy.
        ASSERT_EQ(presenter.GetBackBuffer().CreateSurface(64, 48), 0);
        const HzRect beyond = {-10, -10, 1000, 1000};
        presenter.Present(&beyond);
        EXPECT_EQ(presenter.GetCopyCount(), 1u);
        // After Release, even a frame marked changed by GetBackBuffer is not copied.
        presenter.Release();
        presenter.GetBackBuffer();
        presenter.Present();
        EXPECT_EQ(presenter.GetCopyCount(), 1u);
    });
}

TEST(Letterbox, PlacesThePictureByWholeFactorsOrShrinksIt)
{
    struct Case {
        int outW, outH, picW, picH;
        LetterboxRect expected;
    };
    // 1920x1080 gives min(6, 4) = 4, so 1280x960 at (320, 60). 1366x768 with 640x480 gives scale 1
    // at (363, 144). A 300x200 output is smaller than the picture, so scale 0 keeps 4:3: 200 high
    // makes 200*320/240 = 266 wide, at x = (300-266)/2 = 17. Any zero or negative size gives all
    // zeros.
    const Case cases[] = {
        {320, 240, 320, 240, {1, 0, 0, 320, 240}},
        {1920, 1080, 320, 240, {4, 320, 60, 1280, 960}},
        {1024, 768, 320, 240, {3, 32, 24, 960, 720}},
        {1366, 768, 640, 480, {1, 363, 144, 640, 480}},
        {2560, 1080, 320, 240, {4, 640, 60, 1280, 960}},
        {1280, 1024, 640, 480, {2, 0, 32, 1280, 960}},
        {300, 200, 320, 240, {0, 17, 0, 266, 200}},
        {200, 300, 320, 240, {0, 0, 75, 200, 150}},
        {0, 768, 320, 240, {0, 0, 0, 0, 0}},
        {1024, 768, 0, 240, {0, 0, 0, 0, 0}},
        {-5, -5, 320, 240, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH << " <- " << c.picW << "x" << c.picH);
        const LetterboxRect box = ComputeLetterbox(c.outW, c.outH, c.picW, c.picH);
        EXPECT_EQ(box.scale, c.expected.scale);
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
}

} // namespace
