/*
 * Runs one play session over a stage collection: it loads the collection, starts each stage in a
 * fresh world, steps that world frame by frame and moves through the pause, clear, miss, game-over
 * and all-clear states. OnFrame dispatches on state_ and then draws. state_ changes only in
 * StartStage, Pause, Resume, Clear, Miss, GameOver and AllClear, which set the message, menu, face
 * and tune that go with the new state. Progress, bananas, secret counters and replay chances live
 * in the game's settings, and the stage, banana, face and lives items sit on the navigation bar.
 */
#include "game/PlayScene.h"

#include <cstdio>
#include <functional>

#include "data/Paths.h"
#include "data/StageCollection.h"
#include "common/GameFlags.h"
#include "common/GameTempos.h"
#include "game/GameMain.h"
#include "game/NumberText.h"
#include "common/InputSource.h"
#include "common/KeyInput.h"
#include "game/PlayText.h"
#include "common/Random.h"
#include "game/ReplayRecorder.h"
#include "sound/BGMBase.h"
#include "sound/BgmSlots.h"
#include "world/Character.h"
#include "world/SpriteSheets.h"
#include "world/World.h"

namespace {

constexpr int kMessageFontSize = 32;
constexpr int kStartMessageFrames = 40;
constexpr int kContinueFrames = 480;
constexpr int kStaysUntilChange = -1;

// Face pictures on the character sheet, by the left edge.
constexpr int kFacePlaying = 352;
constexpr int kFaceCleared = 368;
constexpr int kFaceMissed = 384;

// The shadow darkens what lies under the letters.
constexpr uint32_t kShadowKeeps = 0x404040;

} // namespace

// Centres the message horizontally and places it above the screen's middle by half the menu's
// height, so a menu under it stays clear: y = 120 - menuHeight / 2 - height / 2. A message wider
// than 320 is scaled to 320 wide at x 0, keeping its aspect, so 640 x 64 draws as 320 x 32.
void DrawBigMessage(CSurface& target, CMarkupPlane& message, int menuHeight) {
    if (GetKeyInput().IsHeld(KEY_SMILE)) return;
    message.Render();
    int width = 0;
    int height = 0;
    message.GetSize(&width, &height);
    if (width <= 0 || height <= 0) return;
    int x = CGameMain::kWidth / 2 - width / 2;
    HzSize size{width, height};
    if (width > CGameMain::kWidth) {
        size = HzSize{CGameMain::kWidth, height * CGameMain::kWidth / width};
        x = 0;
    }
    const int y = 120 - menuHeight / 2 - size.height / 2;
    target.BlitMix(&message, x + 2, y + 2, kShadowKeeps, 0, nullptr, &size);
    target.Draw(&message, x, y, nullptr, &size);
}

CPlayScene::CPlayScene(CGameMain& game)
    : game_(game),
      bananaIcon_(&GetSpriteSheets().Get(CSpriteSheets::kCharacter), kBananaIcon, CNaviItem::kNoGap),
      faceIcon_(&GetSpriteSheets().Get(CSpriteSheets::kCharacter), HzRect{kFacePlaying, 96, kFacePlaying + 16, 112},
                CNaviItem::kNoGap) {
    bananaLabel_.gap = CNaviItem::kNoGap;
}

CPlayScene::~CPlayScene() = default;

void CPlayScene::OnInit() {
    SetInputSource(&GetLiveInputSource());
    fileName_ = game_.GetFileName();
    loadResult_ = collection_.Load(fileName_);
    const StageCollection view(collection_);
    stageCount_ = view.StageCount();
    lives_ = static_cast<int8_t>(view.Tries());
    price_ = view.Penalty();

    CNaviBar& bar = GetNaviBar();
    bar.Clear();
    bar.Add(&stageLabel_);
    bar.Add(&bananaIcon_);
    bar.Add(&bananaLabel_);
    bar.Add(&faceIcon_);
    bar.Add(&livesLabel_);

    message_.SetFontSize(kMessageFontSize);
    menu_.SetPosition(64, 64);
    esp_.CreateSurface(CGameMain::kWidth, CGameMain::kHeight);

    // Outside test play the stage comes from the progress saved for this file; a test play keeps
    // the stage already set in the flags.
    if (!g_gameFlags.testPlay) g_gameFlags.stageNumber = game_.GetSettings().GetProgress(fileName_);
    UpdateLivesLabel();
    // The no-miss secret needs a run that began at the first stage.
    noMiss_ = g_gameFlags.stageNumber == 0;
    StartStage(g_gameFlags.stageNumber);
    // Only a test play reports to standard error; normal play shows the missing text on screen.
    if (g_gameFlags.testPlay && !world_->HasStage()) ReportMissing();
}

void CPlayScene::StartStage(int32_t stage) {
    g_gameFlags.stageNumber = stage;
    // Progress is saved when a stage starts, so leaving mid-stage resumes at this stage.
    if (!g_gameFlags.testPlay) game_.GetSettings().SetProgress(fileName_, stage);

    // The attempt's own seed, kept in its replay, makes playback draw what
    // play drew.
    const uint32_t seed = FreshSeed();
    SeedRandom(seed);
    world_.reset();
    world_ = std::make_unique<CWorld>(collection_, stage, true);
    UpdateBananaLabel();
    SetFace(kFacePlaying);
    stageLabel_.Show("ステージ" + std::to_string(stage + 1) + "：" + ReplaceLineMarks(world_->GetTitle(), " "));
    message_.SetText(ReplaceLineMarks(world_->GetTitle(), "<br>"));
    messageTimer_ = kStartMessageFrames;

    frameCounter_ = 0;
    UpdateTimeLabel();
    state_ = kPlaying;
    PlayTune(world_->GetThemeIndex());
    menu_.Clear();
    // The previous attempt's recorder is dropped unsaved unless Clear, Miss or the record key
    // already saved it.
    recorder_.reset();
    if (!world_->HasStage()) {
        message_.SetText(MissingText());
        messageTimer_ = kStaysUntilChange;
        return;
    }
    recorder_ = std::make_unique<CReplayRecorder>();
    recorder_->SetSeed(seed);
}

// The empty world of a stage that is not there is never played, so it can
// neither clear nor be saved as a replay.
std::string CPlayScene::MissingText() const {
    // Load result 1 gets the not-found text, any other nonzero result the cannot-read text, and 0,
    // a loaded file without this stage, names the stage counted from 1.
    if (loadResult_ == 1) return NamePart(fileName_) + "が見つかりません";
    if (loadResult_ != 0) return NamePart(fileName_) + "を読み込めません";
    return "ステージ" + std::to_string(g_gameFlags.stageNumber + 1) + "がありません";
}

// A test play comes from a command line, whose user reads standard error.
void CPlayScene::ReportMissing() const {
    if (loadResult_ != 0) {
        std::fprintf(stderr, "hobunz: %s cannot be read\n", fileName_.c_str());
    } else {
        std::fprintf(stderr, "hobunz: stage %d is not in %s\n", g_gameFlags.stageNumber + 1, fileName_.c_str());
    }
}

void CPlayScene::OnFrame(CSurface& target) {
    menu_.SetVisible(!GetKeyInput().IsHeld(KEY_SMILE));
    switch (state_) {
    case kPlaying:
        Play();
        break;
    case kPaused:
        OnPaused();
        break;
    case kCleared:
        OnCleared();
        break;
    case kAllCleared:
        if (KeyPressed(KEY_PAUSE)) LeaveToTitle();
        break;
    case kMissed:
        OnMissed();
        break;
    case kGameOver:
        OnGameOver();
        break;
    default:
        LeaveToTitle();
        break;
    }
    Draw(target);
}

// The stage start message holds the world still.
void CPlayScene::Play() {
    if (!world_->HasStage()) {
        if (KeyPressed(KEY_PAUSE)) LeaveToTitle();
        return;
    }
    if (messageTimer_ != 0) return;
    if (KeyPressed(KEY_PAUSE)) {
        Pause();
        return;
    }
    if (recorder_) recorder_->Record();
    ++frameCounter_;
    UpdateTimeLabel();
    world_->Step();
    // Clear is tested first, so collecting the last banana on the frame the player misses counts
    // as a clear.
    if (world_->GetCollected() == world_->GetTotal()) {
        Clear();
    } else if (world_->IsPlayerMissed()) {
        Miss();
    }
    UpdateBananaLabel();
    world_->PostStep();
}

void CPlayScene::OnPaused() {
    if (!KeyPressed(KEY_PAUSE)) return;
    // Only the pause key confirms; kQuit and any unknown selection go to the title.
    switch (menu_.GetSelected()) {
    case kResume:
        Resume();
        break;
    case kGiveUp:
        Miss();
        break;
    default:
        LeaveToTitle();
        break;
    }
}

void CPlayScene::OnCleared() {
    if (KeyPressed(KEY_RECORD)) SaveReplay();
    if (!KeyPressed(KEY_PAUSE)) return;
    // A test play repeats the same stage; normal play moves to the next one, or to the ending
    // after the last.
    if (g_gameFlags.testPlay) {
        StartStage(g_gameFlags.stageNumber);
    } else if (g_gameFlags.stageNumber + 1 < stageCount_) {
        StartStage(g_gameFlags.stageNumber + 1);
    } else {
        AllClear();
    }
}

void CPlayScene::OnMissed() {
    if (KeyPressed(KEY_RECORD)) SaveReplay();
    if (!KeyPressed(KEY_PAUSE)) return;
    // lives_ falls only in Miss outside test play; with 3 tries, the third miss leaves 0, and the
    // next confirm is game over.
    if (lives_ != 0) {
        StartStage(g_gameFlags.stageNumber);
    } else {
        GameOver();
    }
}

void CPlayScene::OnGameOver() {
    if (messageTimer_ == 0) {
        LeaveToTitle();
        return;
    }
    // The countdown text changes on each whole multiple of kNormalTempoFps frames and shows one
    // less than the seconds left, so it reads 0 during the last second before the timer reaches 0
    // and play leaves to the title.
    if (messageTimer_ > 0 && messageTimer_ % kNormalTempoFps == 0) {
        message_.SetText(NumberText("Continue?%2d", messageTimer_ / kNormalTempoFps - 1));
    }
    if (!KeyPressed(KEY_PAUSE)) return;
    CSettings& settings = game_.GetSettings();
    // Bananas are checked again at confirm time; when the player cannot pay, or a negative timer
    // shows there was no menu, confirming leaves to the title.
    if (settings.BANANA >= price_ && menu_.GetSelected() == kContinueYes) {
        settings.BANANA -= price_;
        Continue(g_gameFlags.stageNumber);
    } else {
        LeaveToTitle();
    }
}

void CPlayScene::LeaveToTitle() {
    // Polling a second time in the same frame turns the pause press into a plain hold, so the
    // title scene does not read it as a new press.
    GetKeyInput().Poll();
    JumpScene(kSceneTitle);
}

void CPlayScene::Draw(CSurface& target) {
    // Hit areas show only while playing a test play with visibleHit set.
    const bool showHits = state_ == kPlaying && g_gameFlags.testPlay && g_gameFlags.visibleHit;
    world_->Draw(target, showHits);
    // esp_ is drawn once at Pause and blended over the world on each paused frame.
    if (state_ == kPaused && game_.GetSettings().ESP != 0) target.BlitMix(&esp_, 0, 0, 0x808080, 0x7F7F7F);
    GetNaviBar().Draw(target);
    if (game_.GetSettings().VIEWTIME != 0) clock_.Draw(target);
    if (messageTimer_ == 0) return;
    int menuWidth = 0;
    int menuHeight = 0;
    menu_.GetSize(&menuWidth, &menuHeight);
    DrawBigMessage(target, message_, menuHeight);
    // A negative timer keeps the message until the state changes.
    if (messageTimer_ > 0) --messageTimer_;
}

void CPlayScene::Clear() {
    CSettings& settings = game_.GetSettings();
    // SaveReplay drops the recorder, so the record key cannot save this attempt a second time.
    if (Random(100) < settings.RECORDCLEAR) SaveReplay();
    SetFace(kFaceCleared);
    UpdateBananaLabel();
    message_.SetText("Stage Clear!!");
    messageTimer_ = kStaysUntilChange;
    state_ = kCleared;
    // The clear adds the stage's whole banana total to the saved count.
    settings.BANANA += world_->GetTotal();
    PlayTune(BGM_CLEAR);
}

void CPlayScene::Miss() {
    if (Random(100) < game_.GetSettings().RECORDMISS) SaveReplay();
    SetFace(kFaceMissed);
    message_.SetText("Miss!!");
    messageTimer_ = kStaysUntilChange;
    if (!g_gameFlags.testPlay) {
        // A test play neither loses lives nor spoils the no-miss run.
        --lives_;
        noMiss_ = false;
    }
    state_ = kMissed;
    UpdateLivesLabel();
    PlayTune(BGM_MISS);
    // A world may have no player to mark as missed.
    if (CCharacter* player = world_->GetPlayer()) player->Miss();
    menu_.Clear();
}

void CPlayScene::Pause() {
    state_ = kPaused;
    world_->PurgeDead();
    // The temperature picture is taken once, when play stops, after dead objects are purged.
    if (game_.GetSettings().ESP != 0) world_->DrawTemperature(esp_);
    menu_.Clear();
    menu_.AddItem("続ける", kResume);
    menu_.AddItem("自爆", kGiveUp);
    menu_.AddItem("もうやめる", kQuit);
    PlaceMenu();
    message_.SetText("Pause");
    messageTimer_ = kStaysUntilChange;
}

void CPlayScene::Resume() {
    state_ = kPlaying;
    menu_.Clear();
    messageTimer_ = 0;
}

void CPlayScene::GameOver() {
    message_.SetText("Game Over!!");
    menu_.Clear();
    // Without enough bananas there is no continue menu and the message stays until the pause key
    // leaves.
    if (game_.GetSettings().BANANA < price_) {
        messageTimer_ = kStaysUntilChange;
    } else {
        // The price shows as a cost: a price of 50 reads "Yes( -50)".
        menu_.AddItem(NumberText("Yes(%4d)", -price_), kContinueYes);
        menu_.AddItem("No (Exit)", kContinueNo);
        messageTimer_ = kContinueFrames;
        PlaceMenu();
    }
    state_ = kGameOver;
    PlayTune(BGM_GAMEOVER);
}

void CPlayScene::Continue(int32_t stage) {
    // A continue refills lives to the collection's tries and restarts the same stage, but the
    // no-miss run stays lost.
    lives_ = static_cast<int8_t>(StageCollection(collection_).Tries());
    UpdateLivesLabel();
    StartStage(stage);
}

void CPlayScene::AllClear() {
    state_ = kAllCleared;
    std::string text = "All Clear!!<font color=red size=-1><br>";
    // The ending text appears only when the collection has an ENDM chunk.
    if (collection_.Find(MakeChunkKey("ENDM")) != nullptr) {
        text += "<font color=yellow size=-1><b>" + StageCollection(collection_).TextUtf8(CollectionText::kEnding) +
                "</b></font><br>";
    }
    PlayTune(BGM_ENDING);
    text += UnlockSecrets();
    // Progress goes back to the first stage, so the next session starts over.
    game_.GetSettings().SetProgress(fileName_, 0);
    message_.SetText(text);
    messageTimer_ = kStaysUntilChange;
}

// Each counter whose condition holds goes up, in this order (the seventh
// reads SMILES after the first raised it); the line shows only the first
// time a secret is earned.
std::string CPlayScene::UnlockSecrets() {
    CSettings& s = game_.GetSettings();
    // The standard stages are recognised by their file name alone.
    const bool standardStages = NamePart(fileName_) == "0.hzs";
    const struct {
        std::function<bool()> earned;
        int32_t& counter;
    } secrets[] = {
        {[] { return true; }, s.SMILES},
        {[&] { return standardStages; }, s.TIMEMASTER},
        {[&] { return s.BANANA >= 1000; }, s.EYEWITNESS},
        {[&] { return noMiss_; }, s.FEATHERIRON},
        {[&] { return s.SLEEPTIME >= 24000; }, s.GRAPECOLORED},
        {[&] { return s.PLAYTIME >= 36000; }, s.ESREVER},
        {[&] { return s.SMILES >= 100; }, s.OUTLINE},
        {[&] { return s.BANANA >= 10000; }, s.COLDMAN},
        {[&] { return s.PLAYTIME >= 360000; }, s.ANDBALLOON},
    };
    std::string lines;
    int number = 0;
    for (const auto& secret : secrets) {
        ++number;
        if (secret.earned() && ++secret.counter == 1) lines += "<br>Secret " + std::to_string(number) + "!!";
    }
    return lines;
}

void CPlayScene::SaveReplay() {
    // No recorder means a missing stage or an attempt already saved.
    if (!recorder_) return;
    recorder_->Save(collection_, g_gameFlags.stageNumber);
    recorder_.reset();
}

void CPlayScene::UpdateLivesLabel() {
    if (g_gameFlags.testPlay) {
        livesLabel_.Show("TEST");
    } else if (lives_ > 1) {
        livesLabel_.Show(NumberText("x%03d", lives_));
    } else {
        livesLabel_.Show(lives_ == 1 ? "LAST" : "OOPS");
    }
}

void CPlayScene::UpdateTimeLabel() {
    if (game_.GetSettings().VIEWTIME != 0) clock_.Show(PlayTimeText(game_.GetSettings().VIEWTIME, frameCounter_));
}

void CPlayScene::UpdateBananaLabel() { bananaLabel_.Show(BananaText(world_->GetCollected(), world_->GetTotal())); }

void CPlayScene::SetFace(int left) {
    // Face pictures sit side by side 16 pixels wide, so moving the rectangle switches the face.
    faceIcon_.rect.left = left;
    faceIcon_.rect.right = left + 16;
}

void CPlayScene::PlaceMenu() {
    int width = 0;
    int height = 0;
    menu_.GetSize(&width, &height);
    // Centres the menu on the point (160, 136), below the middle of the screen and under the big
    // message.
    menu_.SetPosition(160 - width / 2, 136 - height / 2);
}

void CPlayScene::PlayTune(int tune) { game_.GetBgm().Play(tune); }
