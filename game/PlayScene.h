#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/ChunkFile.h"
#include "game/ClockTab.h"
#include "game/HudLabel.h"
#include "game/NaviBar.h"
#include "game/Scene.h"
#include "game/TextMenu.h"
#include "platform/MarkupPlane.h"
#include "platform/Surface.h"

class CGameMain;
class CReplayRecorder;
class CWorld;

// Draws a big message centred above a menu of the given height, with a
// shadow; one wider than the screen is shrunk to fit. Nothing while KEY_SMILE
// is held.
void DrawBigMessage(CSurface& target, CMarkupPlane& message, int menuHeight);

// Plays a stage collection from the current stage to its end: stage start,
// play, pause, clear, miss, game over with a paid continue and the all-clear
// ending. Also the editor's test play.
class CPlayScene : public CScene {
public:
    enum State : int32_t { kPlaying = 0, kPaused = 1, kCleared = 2, kAllCleared = 3, kMissed = 4, kGameOver = 5 };
    // Items of the pause and continue menus.
    enum MenuId : int32_t { kResume = 0, kGiveUp = 1, kQuit = 2, kContinueYes = 0, kContinueNo = 1 };

    explicit CPlayScene(CGameMain& game);
    ~CPlayScene() override;

    void OnInit() override;
    void OnFrame(CSurface& target) override;

    int32_t GetState() const { return state_; }
    int32_t GetLives() const { return lives_; }
    int32_t GetStageCount() const { return stageCount_; }
    int32_t GetFrameCounter() const { return frameCounter_; }
    int32_t GetMessageTimer() const { return messageTimer_; }
    const std::string& GetMessage() const { return message_.GetText(); }
    const CHudLabel& GetStageLabel() const { return stageLabel_; }
    const CHudLabel& GetBananaLabel() const { return bananaLabel_; }
    const CHudLabel& GetLivesLabel() const { return livesLabel_; }
    const CHudLabel& GetTimeLabel() const { return clock_.GetLabel(); }
    const CNaviItem& GetFaceIcon() const { return faceIcon_; }
    const CTextMenu& GetMenu() const { return menu_; }
    bool HasRecorder() const { return recorder_ != nullptr; }
    CWorld* GetWorld() const { return world_.get(); }

private:
    void StartStage(int32_t stage);
    void Clear();
    void Miss();
    void AllClear();
    void GameOver();
    void Continue(int32_t stage);
    void Pause();
    void Resume();
    void SaveReplay();
    void UpdateLivesLabel();
    void UpdateTimeLabel();
    void UpdateBananaLabel();
    std::string MissingText() const;
    void ReportMissing() const;

    void Play();
    void OnPaused();
    void OnCleared();
    void OnMissed();
    void OnGameOver();
    void LeaveToTitle();
    void Draw(CSurface& target);
    void SetFace(int left);
    void PlaceMenu();
    void PlayTune(int tune);
    std::string UnlockSecrets();

    CGameMain& game_;
    std::string fileName_;
    ChunkFile collection_;
    int loadResult_ = 0;
    std::unique_ptr<CWorld> world_;
    CTextMenu menu_;
    CSurface esp_;
    int32_t stageCount_ = 1;
    int32_t lives_ = 4;
    int32_t price_ = 100;
    CHudLabel stageLabel_;
    CNaviItem bananaIcon_;
    CHudLabel bananaLabel_;
    CNaviItem faceIcon_;
    CHudLabel livesLabel_;
    CClockTab clock_;
    CMarkupPlane message_;
    int32_t messageTimer_ = 0;
    std::unique_ptr<CReplayRecorder> recorder_;
    int32_t frameCounter_ = 0;
    int32_t state_ = kPlaying;
    bool noMiss_ = false;
};
