#include "game/ReplayScene.h"

#include "common/GameFlags.h"
#include "game/GameMain.h"
#include "common/InputSource.h"
#include "common/KeyInput.h"
#include "game/PlayText.h"
#include "game/ReplayRecorder.h"
#include "platform/video/AviRecorder.h"
#include "sound/BGMBase.h"
#include "sound/BgmSlots.h"
#include "world/SpriteSheets.h"
#include "world/World.h"

namespace {

constexpr int32_t kReplayStartPhase = 100;
constexpr int32_t kReloadPhase = 80;
constexpr int32_t kTitlePhase = -40;
constexpr int kMessageHeight = 32;
constexpr int kSmallMessageHeight = 24;

} // namespace

CReplayScene::CReplayScene(CGameMain& game)
    : game_(game),
      bananaIcon_(&GetSpriteSheets().Get(CSpriteSheets::kCharacter), kBananaIcon, CNaviItem::kNoGap) {}

// The recorder's end gives the user's GRAVITY and HYPER back.
CReplayScene::~CReplayScene() = default;

void CReplayScene::OnInit() {
    CTextFormat& format = message_.GetFormat();
    format.SetHeight(kMessageHeight);
    format.SetColor(0xFFFFFF);
    format.SetShadowColor(0x303030);

    CNaviBar& bar = GetNaviBar();
    bar.Clear();
    bar.Add(&caption_);
    bar.Add(&bananaIcon_);
    bar.Add(&bananaLabel_);
    SetInputSource(&GetReplayInputSource());
    phase_ = kReplayStartPhase;
    if (g_gameFlags.videoRecording != 0) game_.StartVideo();
}

void CReplayScene::OnFrame(CSurface& target) {
    target.Clear();
    if (phase_ != 0) ++phase_;
    if (!recorder_) recorder_ = std::make_unique<CReplayRecorder>();

    if (unplayable_) {
        if (GetKeyInput().IsPressed(KEY_PAUSE)) {
            GetKeyInput().Poll();
            JumpScene(kSceneTitle);
        }
    } else if (recorder_->IsAtEnd()) {
        if (phase_ >= kReloadPhase) {
            StartPlayback();
        } else if (phase_ == 0) {
            ShowResult();
        }
    }
    if (phase_ == 0) PlayFrame();

    recorder_->Draw(target);
    GetNaviBar().Draw(target);
    if (game_.GetSettings().VIEWTIME != 0) clock_.Draw(target);
    if (phase_ != 0) {
        int width = 0;
        int height = 0;
        message_.GetSize(&width, &height);
        target.Blit(&message_, 160 - width / 2, 120 - height / 2);
    }
}

// The video of RECORD covers the title and the first playback only: the
// load that starts the next one ends it.
void CReplayScene::StartPlayback() {
    if (g_gameFlags.videoRecording > 0) {
        --g_gameFlags.videoRecording;
    } else {
        EndVideo();
    }
    if (recorder_->Load(game_.GetFileName()) != CReplayRecorder::kLoaded) {
        // No video of the message.
        game_.StopVideo();
        g_gameFlags.videoRecording = 0;
        unplayable_ = true;
        // Too wide for the screen at the big size.
        message_.GetFormat().SetHeight(kSmallMessageHeight);
        SetMessage(kUnplayable);
        return;
    }
    const CWorld& world = *recorder_->GetWorld();
    caption_.Show(videoNote_.empty() ? "リプレイ：" + ReplaceLineMarks(world.GetTitle(), " ") : videoNote_);
    frameCounter_ = 0;
    UpdateCounters();
    SetMessage(ReplaceLineMarks(world.GetTitle(), "\n"));
    PlayTune(world.GetThemeIndex());
    phase_ = kTitlePhase;
}

// A player who started RECORD from the configuration tool never sees the
// standard error, so the finished video's file is named where the player
// looks, outside the recorded picture: the bar of the playbacks that follow
// and the window's title.
void CReplayScene::EndVideo() {
    const CAviRecorder* recorder = game_.GetVideoRecorder();
    if (recorder != nullptr && recorder->GetFrameCount() > 0) {
        videoNote_ = "録画しました：" + recorder->GetFileName();
        game_.GetWindow().SetCaption(std::string(CGameMain::kWindowCaption) + " - " + videoNote_);
    }
    game_.StopVideo();
}

void CReplayScene::ShowResult() {
    const CWorld* world = recorder_->GetWorld();
    const bool cleared = world != nullptr && world->IsCleared();
    SetMessage(cleared ? "Stage Clear!!" : "Miss!!");
    PlayTune(cleared ? BGM_CLEAR : BGM_MISS);
    phase_ = 1;
}

void CReplayScene::PlayFrame() {
    recorder_->Step();
    ++frameCounter_;
    UpdateCounters();
}

void CReplayScene::UpdateCounters() {
    if (const CWorld* world = recorder_->GetWorld()) bananaLabel_.Show(BananaText(world->GetCollected(), world->GetTotal()));
    const int32_t viewTime = game_.GetSettings().VIEWTIME;
    if (viewTime != 0) clock_.Show(ReplayTimeText(viewTime, frameCounter_, recorder_->GetFrameCount()));
}

void CReplayScene::SetMessage(const std::string& text) {
    messageText_ = text;
    message_.GetFormat().SetText(text);
    message_.UpdateText();
}

void CReplayScene::PlayTune(int tune) { game_.GetBgm().Play(tune); }
