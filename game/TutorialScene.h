#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/ChunkFile.h"
#include "game/NaviBar.h"
#include "game/Scene.h"

class CGameMain;
class CHobun;
class CWorld;

// Teaches the controls and the gimmicks on a tall empty stage of its own:
// one instruction at a time in the bar, the map reshaped around the
// character and objects placed for each lesson, the next lesson once the
// player has done what this one asks. Always the standard character with
// normal gravity and limited ice breath.
class CTutorialScene : public CScene {
public:
    static constexpr int kLastStep = 27;
    static constexpr int kRunFrames = 40;
    static constexpr int kTimeLimit = 2400;

    explicit CTutorialScene(CGameMain& game);
    // Puts the gravity and ice breath settings back.
    ~CTutorialScene() override;

    void OnInit() override;
    void OnFrame(CSurface& target) override;

    // Starts the given lesson at the next frame, as if the ones before had
    // been done.
    void SkipTo(int step);

    int GetStep() const { return step_; }
    int GetFramesInStep() const { return framesInStep_; }
    int GetCounter() const { return counter_; }
    const std::string& GetText() const { return text_; }
    CWorld* GetWorld() const { return world_.get(); }
    CHobun* GetPlayer() const { return player_; }

private:
    void Enter();
    void EveryFrame();
    bool ShouldAdvance();
    void AfterBanana();
    void SetText(const char* format);
    void Set(int cx, int cy, int chip);
    void Floor(int row);
    void Steps(int row, int reach, int far);
    void Enclose();
    int RandomColumn() const;

    CGameMain& game_;
    ChunkFile stage_;
    std::unique_ptr<CWorld> world_;
    CHobun* player_ = nullptr;
    CNaviLabel instruction_;
    std::string text_;
    int step_ = 0;
    int framesInStep_ = 0;
    int counter_ = 0;
    int x_ = 0;
    int y_ = 0;
    int32_t savedGravity_;
    int32_t savedHyper_;
};
