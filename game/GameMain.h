#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/CommandLine.h"
#include "common/Settings.h"
#include "common/Clock.h"
#include "platform/Surface.h"
#include "platform/video/VideoCompression.h"
#include "world/BgmEventSink.h"

class CAviRecorder;
class CBGMBase;
class CFpsOverlay;
class CFpsTimer;
class CSceneManager;

// What the game needs from its window, keyboard and presenter.
class IGameWindow {
public:
    virtual ~IGameWindow() = default;
    virtual IKeyboardState& GetKeyboard() = 0;
    // Handles the pending window events; false once the window was closed.
    virtual bool PumpMessages() = 0;
    // The game window has the keyboard focus.
    virtual bool IsActive() = 0;
    // 0 done; nonzero when no display mode could be set.
    virtual int SetDisplay(bool fullScreen, int width, int height, int depth) = 0;
    // The buffer that goes to the window at the next Present; asking for it
    // marks it for copying.
    virtual CSurface& GetBackBuffer() = 0;
    // With hooks, CPresentHook::RunAll draws onto the back buffer first.
    virtual void Present(bool runHooks) = 0;
    // How many whole times the game's 320 x 240 picture fits the window the
    // player sized; 0 when unknown or smaller.
    virtual int GetShownScale() { return 0; }
    // How many whole times the picture fits the largest attached screen; 0
    // when unknown.
    virtual int GetLargestScreenScale() { return 0; }
    // Keys can be read while another window has the focus (BACKGROUND 2).
    virtual bool ReadsKeysWhileInactive() { return true; }
    // The window's title bar, where there is one: a word for the player
    // that stays out of the game's own picture.
    virtual void SetCaption(const std::string&) {}
};

// Loop figures for the frame-rate benchmark, in clock milliseconds.
struct FrameStats {
    uint32_t frames = 0;        // frames run and presented
    uint32_t firstPresent = 0;  // when the first frame reached the window
    uint32_t firstFrame = 0;    // when the first and the last frame were presented
    uint32_t lastFrame = 0;
};

// The game for the whole run: display, settings, frame timer, music and the
// scenes, and the main loop that drives them. It is the world's music event
// sink, passing each event to whichever player is current.
class CGameMain : private IBgmEventSink {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr const char* kWindowCaption = "ほぶんさん";

    // Loads the settings; the destructor writes them back.
    explicit CGameMain(IGameWindow& window, IClock& clock = SystemClock(),
                       std::string settingsFile = CSettings::kDefaultFileName);
    virtual ~CGameMain();
    CGameMain(const CGameMain&) = delete;
    CGameMain& operator=(const CGameMain&) = delete;

    // The whole run: Start, the loop, Finish.
    void Main(const CommandLine& command);
    void Start(const CommandLine& command);
    // The command as one text, scanned the way the settings file is.
    void Start(const std::string& commandText);
    // One frame without the wait; false ends the loop.
    bool Step();
    void Finish();

    // Scenes draw here: the back plane when zoomed, else the back buffer.
    CSurface& GetDrawTarget();
    int ApplyDisplayMode(bool fullScreen);
    void ChangeBgmMode(int32_t mode);
    void SaveScreenshot();
    // A new video recorder, which asks for its file and compressor (the
    // settings remember the compressor), or records to the video target.
    void StartVideo();
    // Finishes the video, if one is being made.
    void StopVideo();
    // Videos go to this file with this compression, asking nothing.
    void SetVideoTarget(const std::string& fileName, const VideoCompression& compression);
    // Null unless a recorder exists; it may have failed and not record.
    const CAviRecorder* GetVideoRecorder() const { return recorder_.get(); }

    void SetDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    // Off while the settings screen shows its own music choice.
    void SetBgmKeysEnabled(bool enabled) { bgmKeysEnabled_ = enabled; }
    bool AreBgmKeysEnabled() const { return bgmKeysEnabled_; }
    CFpsTimer& GetFrameTimer() { return *timer_; }
    CBGMBase& GetBgm() { return *bgm_; }
    int32_t GetBgmMode() const { return bgmMode_; }
    CSettings& GetSettings() { return settings_; }
    CSceneManager& GetSceneManager() { return *scenes_; }
    IGameWindow& GetWindow() { return window_; }
    std::string GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }

    // Ends the loop after this many presented frames (0: never); with
    // `capture` the last of them is saved as a screenshot, so two builds can
    // be compared on the same frame.
    void SetFrameLimit(uint32_t frames, bool capture = false) {
        frameLimit_ = frames;
        captureAtLimit_ = capture;
    }
    const FrameStats& GetFrameStats() const { return stats_; }

private:
    void OnBgmEvent(int event, double value) override;
    int Zoom() const;
    int MaxZoom() const;
    void ApplyCommandLine(const CommandLine& command);
    void ShowSplash();
    void PollKeys(bool active);
    void HandleBgmKeys();
    void PresentFrame();
    void Present(bool runHooks);
    void CountFrame(uint32_t frameStart);
    void KeepWindowZoom();

    IGameWindow& window_;
    IClock& clock_;
    CSurface backPlane_;
    CSettings settings_;
    std::string fileName_;
    std::unique_ptr<CFpsTimer> timer_;
    std::unique_ptr<CBGMBase> bgm_;
    int32_t bgmMode_ = 0;
    struct VideoTarget {
        std::string fileName;
        VideoCompression compression;
    };
    std::optional<VideoTarget> videoTarget_;
    std::unique_ptr<CAviRecorder> recorder_;
    bool drawingEnabled_ = true;
    bool bgmKeysEnabled_ = true;
    std::unique_ptr<CSceneManager> scenes_;
    std::unique_ptr<CFpsOverlay> overlay_;
    uint32_t frameLimit_ = 0;
    bool captureAtLimit_ = false;
    FrameStats stats_;
};

// The game main object of the run, null outside it.
CGameMain* GetGameMain();
