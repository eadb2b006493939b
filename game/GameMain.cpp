#include "game/GameMain.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/NumberedFile.h"
#include "game/BgmPlayers.h"
#include "game/CommandLine.h"
#include "game/DemoPlay.h"
#include "game/FpsOverlay.h"
#include "common/GameTempos.h"
#include "common/GamepadLayout.h"
#include "common/GameFlags.h"
#include "common/InputSource.h"
#include "common/KeyInput.h"
#include "game/PresentHook.h"
#include "common/Random.h"
#include "game/SceneFactory.h"
#include "game/SceneManager.h"
#include "platform/BmpWriter.h"
#include "platform/FpsTimer.h"
#include "platform/MarkupPlane.h"
#include "platform/TextPlane.h"
#include "platform/video/AviRecorder.h"
#include "sound/BGMBase.h"
#include "sound/SoundFont.h"
#include "world/SpriteSheets.h"

namespace {

CGameMain* g_gameMain = nullptr;

// Our own settings line SOUNDFONT "path": a soundfont in place of the
// system's General MIDI one, as given or from the data folders. Empty when
// there is none.
std::string SoundFontSetting(const CSettings& settings) {
    const std::string value = settings.GetOtherLine("SOUNDFONT");
    if (value.empty() || value.front() != '"') return value;
    const size_t close = value.find('"', 1);
    return value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// The settings line that remembers the video compressor.
constexpr const char* kVideoSetting = "VIDEOCODEC";

// Answers for each code whether a game key bound to it was held at the last
// poll: a poll through it keeps every held key held and raises no new press.
class CHeldKeys : public IKeyboardState {
public:
    explicit CHeldKeys(const CKeyInput& keys) : keys_(keys) {}
    bool IsKeyDown(int32_t code) override {
        for (int id = 0; id < KEY_COUNT; ++id) {
            if (keys_.GetCode(id) == code && keys_.IsHeld(id)) {
                return true;
            }
        }
        return false;
    }

private:
    const CKeyInput& keys_;
};

} // namespace

CGameMain* GetGameMain() { return g_gameMain; }

CGameMain::CGameMain(IGameWindow& window, IClock& clock, std::string settingsFile)
    : window_(window), clock_(clock), settings_(std::move(settingsFile), clock) {
    SeedRandomFromClock();
    g_gameMain = this;
}

CGameMain::~CGameMain() {
    Finish();
    if (GetBgmEventSink() == this) {
        SetBgmEventSink(nullptr);
    }
    if (g_gameMain == this) {
        g_gameMain = nullptr;
    }
}

void CGameMain::Main(const CommandLine& command) {
    Start(command);
    while (window_.PumpMessages() && Step()) {
        timer_->WaitFrame();
    }
    Finish();
}

void CGameMain::Start(const std::string& commandText) { Start(ParseCommandLine(commandText)); }

void CGameMain::Start(const CommandLine& command) {
    scenes_ = std::make_unique<CSceneManager>(std::make_shared<CSceneFactory>(this));
    ApplyCommandLine(command);
    backPlane_.CreateSurface(kWidth, kHeight);
    ApplyDisplayMode(settings_.FULLSCREEN != 0);
    ShowSplash();

    timer_ = std::make_unique<CFpsTimer>(clock_);
    overlay_ = std::make_unique<CFpsOverlay>(*timer_);
    timer_->SetFPS(static_cast<uint32_t>(GameTempoFps(settings_.TIMEMASTER, settings_.FPS)));

    SetSoundFontFile(FindCommandFile(SoundFontSetting(settings_), ""));
    bgm_ = std::make_unique<CBGMBase>();
    bgmMode_ = 0;
    ChangeBgmMode(settings_.BGM);
    SetBgmEventSink(this);

    CKeyInput& keys = GetKeyInput();
    keys.SetKeyboard(&window_.GetKeyboard());
    keys.SetKeys(settings_.keys);
    GetGamepadLayout().Read(settings_);
    g_gameFlags.drawMethod = settings_.DRAWMETHOD;
    SetInputSource(&GetLiveInputSource());
    GetSpriteSheets().Load(settings_.CHARACTER);
    // Messages may show sprites inline: <img src=n> draws sheet n.
    CMarkupPlane::SetImageLookup([](int number) -> const CSurface* {
        return number >= 0 && number < CSpriteSheets::kCount ? &GetSpriteSheets().Get(number) : nullptr;
    });
}

void CGameMain::ApplyCommandLine(const CommandLine& command) {
    if (command.testPlay) {
        g_gameFlags.testPlay = 1;
        if (command.hasStage) {
            g_gameFlags.stageNumber = command.stage;
        }
        g_gameFlags.visibleHit = command.visibleHit ? 1 : 0;
    }
    if (command.record) {
        g_gameFlags.videoRecording = 1;
        settings_.FULLSCREEN = 0;
    }
    if (command.initialScene != kSceneTitle) {
        fileName_ = FindCommandFile(command.fileName, command.extension);
    }
    scenes_->JumpScene(command.initialScene);
}

void CGameMain::ShowSplash() {
    CTextPlane splash;
    CTextFormat& format = splash.GetFormat();
    format.SetText("Vernolith");
    format.SetHeight(32);
    format.SetColor(0xFFFFFF);
    format.SetShadowColor(0x303030);
    splash.UpdateText();
    int width = 0;
    int height = 0;
    splash.GetSize(&width, &height);
    GetDrawTarget().Blit(&splash, kWidth / 2 - width / 2, kHeight / 2 - height / 2);
    Present(false);
}

void CGameMain::Finish() {
    if (!scenes_) {
        return;
    }
    KeepWindowZoom();
    // The demo's world must go while the objects it draws from still exist.
    GetDemoPlay().Stop();
    StopVideo();
    CMarkupPlane::SetImageLookup(nullptr);
    GetSpriteSheets().Release();
    overlay_.reset();
    scenes_.reset();
}

bool CGameMain::Step() {
    const int32_t background = settings_.BACKGROUND;
    const bool active = window_.IsActive();
    if (background == 0 && !active) {
        return true;
    }
    PollKeys(background >= 2 || active);
    const CKeyInput& keys = GetKeyInput();
    if (keys.IsPressed(KEY_EXIT)) {
        return false;
    }
    if (drawingEnabled_ && bgmKeysEnabled_) {
        HandleBgmKeys();
    }
    bgm_->Update();
    if (scenes_->OnDraw(GetDrawTarget())) {
        return false;
    }
    if (drawingEnabled_) {
        PresentFrame();
    }
    if (frameLimit_ == 0 || stats_.frames < frameLimit_) {
        return true;
    }
    if (captureAtLimit_) {
        SaveScreenshot();
    }
    return false;
}

// Without a poll every key keeps its state; only the press edges end, so a
// key pressed just before the window went to the back does not act again
// every frame.
void CGameMain::PollKeys(bool poll) {
    CKeyInput& keys = GetKeyInput();
    if (poll) {
        keys.Poll();
        return;
    }
    CHeldKeys held(keys);
    keys.SetKeyboard(&held);
    keys.Poll();
    keys.SetKeyboard(&window_.GetKeyboard());
}

void CGameMain::HandleBgmKeys() {
    const CKeyInput& keys = GetKeyInput();
    if (keys.IsPressed(KEY_BGMNONE)) {
        ChangeBgmMode(0);
    }
    if (keys.IsPressed(KEY_BGMDEF)) {
        ChangeBgmMode(1);
    }
    if (keys.IsPressed(KEY_BGMUSER)) {
        ChangeBgmMode(2);
    }
}

void CGameMain::PresentFrame() {
    const CKeyInput& keys = GetKeyInput();
    overlay_->SetVisible(keys.IsHeld(KEY_FPS));
    const uint32_t frameStart = clock_.Milliseconds();
    Present(true);
    CountFrame(frameStart);
    if (keys.IsPressed(KEY_CAPTURE)) {
        SaveScreenshot();
    }
    if (recorder_) {
        recorder_->AddFrame(GetDrawTarget());
    }
}

// Zoomed, the hooks draw onto the game's own plane, so menus and the overlay
// keep their places and appear in screenshots, and the plane is then
// enlarged onto the window's back buffer.
void CGameMain::Present(bool runHooks) {
    if (Zoom() == 0) {
        window_.Present(runHooks);
        return;
    }
    if (runHooks) {
        CPresentHook::RunAll(backPlane_);
    }
    CSurface& backBuffer = window_.GetBackBuffer();
    HzSize size{0, 0};
    backBuffer.GetSize(&size.width, &size.height);
    backBuffer.BlitOpaque(&backPlane_, 0, 0, nullptr, &size);
    window_.Present(false);
}

void CGameMain::CountFrame(uint32_t frameStart) {
    if (stats_.frames == 0) {
        stats_.firstPresent = clock_.Milliseconds();
        stats_.firstFrame = frameStart;
    }
    stats_.lastFrame = frameStart;
    ++stats_.frames;
}

// The size the player gave the window is the next start's size.
void CGameMain::KeepWindowZoom() {
    const int scale = window_.GetShownScale();
    if (settings_.FULLSCREEN == 0 && scale >= 1) {
        settings_.ZOOM = std::min(scale - 1, MaxZoom());
    }
}

// A window larger than every screen could not be shown whole; with no screen
// known the picture stays at its own size.
int CGameMain::MaxZoom() const { return std::max(window_.GetLargestScreenScale() - 1, 0); }

int CGameMain::Zoom() const { return std::clamp(settings_.ZOOM, 0, MaxZoom()); }

CSurface& CGameMain::GetDrawTarget() { return Zoom() != 0 ? backPlane_ : window_.GetBackBuffer(); }

int CGameMain::ApplyDisplayMode(bool fullScreen) {
    const int scale = Zoom() + 1;
    return window_.SetDisplay(fullScreen, kWidth * scale, kHeight * scale, 0);
}

void CGameMain::OnBgmEvent(int event, double value) { bgm_->OnEvent(event, value); }

void CGameMain::ChangeBgmMode(int32_t mode) {
    if (bgm_ && mode == bgmMode_) {
        return;
    }
    const int tune = bgm_ ? bgm_->GetTune() : 0;
    std::unique_ptr<CBGMBase> player = CreateBgmPlayer(mode);
    if (!player || !player->Init()) {
        return;
    }
    bgmMode_ = mode;
    settings_.BGM = mode;
    bgm_ = std::move(player);
    bgm_->Play(tune);
}

void CGameMain::SaveScreenshot() {
    std::string name;
    if (FindNumberedFile(name, "bmp", 1000, false)) {
        SaveBmp(GetDrawTarget(), name);
    }
}

void CGameMain::StartVideo() {
    StopVideo();
    if (videoTarget_) {
        recorder_ = std::make_unique<CAviRecorder>(videoTarget_->fileName, videoTarget_->compression, fileName_);
        return;
    }
    VideoCompression choice = ParseCompression(settings_.GetOtherLine(kVideoSetting));
    recorder_ = std::make_unique<CAviRecorder>(choice, fileName_);
    if (recorder_->IsRecording()) {
        settings_.SetOtherLine(kVideoSetting, FormatCompression(choice));
    } else if (recorder_->GetError() != CAviRecorder::kCancelled) {
        std::fprintf(stderr, "hobunz: %s\n", recorder_->ErrorText().c_str());
    }
}

void CGameMain::StopVideo() { recorder_.reset(); }

void CGameMain::SetVideoTarget(const std::string& fileName, const VideoCompression& compression) {
    videoTarget_ = VideoTarget{fileName, compression};
}
