/*
 * Drives the SDL application layer through RunInApp and TestApp from the shared test support.
 * Events are queued with PushWindowEvent or SDL_PushEvent and handled by the next PumpMessages,
 * which returns false once the loop should end. The tests cover closing and quitting, the close
 * query, the order in which window hooks see events, and window state after minimise, restore and
 * focus. They also cover start-up steps that abort, caption and size, and the per-thread
 * CAppManager registry. CWindow's close and ChangeScreen behaviour are also checked without an
 * application.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ISurface.h"
#include "platform/sdl/AppManager.h"
#include "tests/platform_sdl/SdlTestSupport.h"

namespace {

// Records the events it sees, and what the window already knew at that time.
class RecordingHook : public CWindowHook {
public:
    // The hook keeps a reference to the log, so the vector must outlive it.
    RecordingHook(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    int32_t WndProc(CWindow& window, const WindowEvent& event) override
    {
        std::string entry = name_ + ":" + std::to_string(static_cast<int>(event.type));
        // Checks that the window's own minimised flag is already set when a later hook sees the
        // event.
        if (event.type == WindowEventType::Minimized && window.IsMinimized())
            entry += ":seen-minimised";
        log_.push_back(entry);
        // result lets a test make this hook claim the event; zero passes it on down the chain.
        return result;
    }
    int32_t result = 0;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

std::string Entry(const char* name, WindowEventType type)
{
    // Builds entries in the same form as WndProc, so expected logs can be listed directly.
    return std::string(name) + ":" + std::to_string(static_cast<int>(type));
}

TEST(Application, ClosingTheWindowEndsTheLoopAtTheNextPumpAndKeepsTheWindow)
{
    bool pumpedBeforeClose = false;
    // Starting values are the opposite of what is expected, so a lambda that never ran fails.
    bool pumpedAfterClose = true;
    bool windowKept = false;
    RunInApp([&](TestApp& app) {
        pumpedBeforeClose = app.PumpMessages();
        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_CLOSE);
        pumpedAfterClose = app.PumpMessages();
        // The loop has ended, but the window still exists.
        windowKept = app.GetWindow().GetHWnd() != nullptr;
    });
    EXPECT_TRUE(pumpedBeforeClose);
    EXPECT_FALSE(pumpedAfterClose);
    EXPECT_TRUE(windowKept);
}

TEST(Application, QuitRequestOfTheProgramClosesLikeTheWindow)
{
    bool pumped = true;
    RunInApp([&](TestApp& app) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // SDL_QUIT is not a window event, so it is pushed as a raw SDL event.
        SDL_PushEvent(&quit);
        pumped = app.PumpMessages();
    });
    EXPECT_FALSE(pumped);
}

TEST(Application, CloseQueryRefusesTheUserButNotAForcedClose)
{
    bool afterUserClose = false;
    bool afterForcedClose = true;
    RunInApp([&](TestApp& app) {
        // A close query result of 1 refuses the user's close, so PumpMessages keeps returning
        // true. A forced Close then still ends the loop at the next pump.
        app.closeQueryResult = 1;
        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_CLOSE);
        afterUserClose = app.PumpMessages();
        EXPECT_EQ(app.Close(), 1);
        afterForcedClose = app.PumpMessages();
    });
    EXPECT_TRUE(afterUserClose);
    EXPECT_FALSE(afterForcedClose);
}

TEST(Application, HookChainRunsWindowThenApplicationThenLaterHooks)
{
    std::vector<std::string> log;
    RunInApp([&](TestApp& app) {
        RecordingHook first(log, "first");
        RecordingHook second(log, "second");
        app.GetWindow().AddHook(&first);
        app.GetWindow().AddHook(&second);

        // Minimized and FocusLost reach both hooks in the order they were added, and Close never
        // appears in the log.
        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_MINIMIZED);
        // The application consumes the close request: later hooks never see it.
        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_CLOSE);
        PushWindowEvent(app.GetWindow(), SDL_WINDOWEVENT_FOCUS_LOST);
        app.PumpMessages();

        // A handling hook stops the chain.
        first.result = 7;
        // This dispatches directly with no pump. The first hook returns 7, Dispatch passes it
        // back, and the second hook never sees Expose.
        EXPECT_EQ(app.GetWindow().Dispatch({WindowEventType::Expose}), 7);

        // The hooks are stack objects, so they are removed before they go out of scope and the
        // window keeps no pointer to them.
        app.GetWindow().RemoveHook(&first);
        app.GetWindow().RemoveHook(&second);
    });
    const std::vector<std::string> expected = {
        Entry("first", WindowEventType::Minimized) + ":seen-minimised",
        Entry("second", WindowEventType::Minimized) + ":seen-minimised",
        Entry("first", WindowEventType::FocusLost),
        Entry("second", WindowEventType::FocusLost),
        Entry("first", WindowEventType::Expose),
    };
    EXPECT_EQ(log, expected);
}

TEST(Application, WindowStateFollowsMinimiseRestoreAndFocus)
{
    RunInApp([](TestApp& app) {
        CWindow& window = app.GetWindow();
        // A newly created window starts out active.
        EXPECT_TRUE(window.IsActive());
        PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
        PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
        app.PumpMessages();
        EXPECT_TRUE(window.IsMinimized());
        EXPECT_FALSE(window.IsActive());
        PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
        app.PumpMessages();
        EXPECT_FALSE(window.IsMinimized());
        // Focus gained after a minimise in the same pump leaves the window neither minimised nor
        // inactive.
        PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
        PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        app.PumpMessages();
        EXPECT_FALSE(window.IsMinimized());
        EXPECT_TRUE(window.IsActive());
    });
}

TEST(Application, StartUpHooksCanAbortBeforeTheLoop)
{
    struct Case {
        const char* name;
        int init, preCreate, create;
        bool windowMade;
    };
    // Each case makes one start-up step return 1. OnInit or OnPreCreate stop before a window
    // exists, and OnCreate stops after. In every case Run returns 0, the main thread never runs
    // and the registry is empty afterwards.
    const Case cases[] = {
        {"OnInit", 1, 0, 0, false},
        {"OnPreCreate", 0, 1, 0, false},
        {"OnCreate", 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        app.initResult = c.init;
        app.preCreateResult = c.preCreate;
        app.createResult = c.create;
        EXPECT_EQ(app.Run(), 0);
        EXPECT_FALSE(app.mainThreadRan);
        EXPECT_EQ(app.GetWindow().GetHWnd() != nullptr, c.windowMade);
        EXPECT_EQ(CAppManager::GetMyApp(), nullptr);
    }
}

TEST(Application, WindowHasTheCaptionAndSizeAndIsHiddenWithoutASize)
{
    RunInApp([](TestApp& app) {
        SDL_Window* window = app.GetWindow().GetHWnd();
        EXPECT_STREQ(SDL_GetWindowTitle(window), "ほぶんさん");
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 240);
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
    });
    // A second run with the extra arguments 0 and 240 gives a window that stays hidden.
    RunInApp([](TestApp& app) { EXPECT_TRUE(SDL_GetWindowFlags(app.GetWindow().GetHWnd()) & SDL_WINDOW_HIDDEN); },
             0, 240);
}

TEST(Application, RegistryKnowsTheRunningApplicationOnItsThreadOnly)
{
    class MainObject : public CMainObject {
    public:
        void Main() override {}
    };
    CApplication* seenApp = nullptr;
    RunInApp([&](TestApp& app) {
        seenApp = CAppManager::GetMyApp();
        EXPECT_EQ(CAppManager::GetMyWindowHandle(), &app.GetWindow());
        // A separate thread sees no application, because the registry answers per thread.
        std::thread([] { EXPECT_EQ(CAppManager::GetMyApp(), nullptr); }).join();
        {
            // Constructing the main object registers it, and leaving the block unregisters it.
            MainObject main;
            EXPECT_EQ(CAppManager::GetMyMainObject(), &main);
        }
        EXPECT_EQ(CAppManager::GetMyMainObject(), nullptr);
    });
    EXPECT_NE(seenApp, nullptr);
    // After RunInApp returns, the registry holds neither the application nor its window.
    EXPECT_EQ(CAppManager::GetMyApp(), nullptr);
    EXPECT_EQ(CAppManager::GetMyWindowHandle(), nullptr);
}

TEST(Window, CloseWithoutAHandlingHookDestroysTheWindow)
{
    CWindowSettings settings;
    settings.caption = "test";
    settings.width = 64;
    settings.height = 48;
    CWindow window;
    ASSERT_EQ(window.Create(settings), 0);
    // No hook claims Close, so Dispatch returns 0, the window is destroyed and GetHWnd becomes
    // null.
    EXPECT_EQ(window.Dispatch({WindowEventType::Close}), 0);
    EXPECT_EQ(window.GetHWnd(), nullptr);
}

class WindowScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The full-screen flag is global, so it is reset before and after each test to keep one
        // test's setting from reaching another.
        SetGlobalFullScreen(false);
        CWindowSettings settings;
        settings.width = 320;
        settings.height = 240;
        ASSERT_EQ(window_.Create(settings), 0);
    }
    void TearDown() override { SetGlobalFullScreen(false); }

    HzSize WindowSize() const
    {
        HzSize size{};
        // Reads the size SDL really has, not the size CWindow was asked for.
        SDL_GetWindowSize(window_.GetHWnd(), &size.width, &size.height);
        return size;
    }

    CWindow window_;
};

TEST_F(WindowScreenTest, ChangeScreenAppliesANewSizeOnceAndThenDoesNothing)
{
    window_.SetClientSize(640, 480);
    EXPECT_EQ(window_.ChangeScreen(), 0);
    EXPECT_EQ(WindowSize().width, 640);
    EXPECT_EQ(WindowSize().height, 480);

    // Nothing changed since: a size set behind its back must stay.
    SDL_SetWindowSize(window_.GetHWnd(), 400, 300);
    // With no new request, ChangeScreen leaves the 400x300 size set directly through SDL.
    EXPECT_EQ(window_.ChangeScreen(), 0);
    // Asking again for the size already applied is not a change, so the window stays 400 wide.
    window_.SetClientSize(640, 480);
    EXPECT_EQ(window_.ChangeScreen(), 0);
    EXPECT_EQ(WindowSize().width, 400);
}

TEST_F(WindowScreenTest, FullScreenCoversTheDesktopAndWindowedReturnsToTheClientSize)
{
    // SetGlobalFullScreen only records the wish, and ChangeScreen applies it.
    SetGlobalFullScreen(true);
    EXPECT_EQ(window_.ChangeScreen(), 0);
    EXPECT_TRUE(window_.IsFullScreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window_.GetHWnd()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    EXPECT_EQ(WindowSize().width, desktop.w);

    SetGlobalFullScreen(false);
    EXPECT_EQ(window_.ChangeScreen(), 0);
    EXPECT_FALSE(window_.IsFullScreen());
    EXPECT_FALSE(SDL_GetWindowFlags(window_.GetHWnd()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Leaving full screen brings back the 320x240 client size from SetUp.
    EXPECT_EQ(WindowSize().width, 320);
    EXPECT_EQ(WindowSize().height, 240);
}

} // namespace
