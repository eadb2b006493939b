#pragma once
#include <cstdint>
#include <memory>

#include "game/NaviBar.h"
#include "game/Scene.h"
#include "game/SettingsForm.h"

class CGameMain;

// The common settings without the configuration tool: the inactive-window
// rule, the game tempo (once unlocked), full screen, the time display and
// the music. Nothing takes effect until "戻る", which applies everything and
// returns to the title.
class CSettingsScene : public CScene {
public:
    // Field ids.
    enum FieldId : int { kSections = 1, kBack = 2, kBgm = 4, kFullScreen = 5, kBackground = 6, kViewTime = 7, kTempo = 8 };
    // The pace of the screen itself.
    static constexpr uint32_t kOwnFps = 60;

    explicit CSettingsScene(CGameMain& game);
    ~CSettingsScene() override;

    void OnInit() override;
    void OnFrame(CSurface& target) override;

    const CSettingsForm& GetForm() const { return *form_; }
    uint32_t GetChosenTempo() const;

private:
    void BuildForm();
    void Apply();

    CGameMain& game_;
    std::unique_ptr<CSettingsForm> form_;
    uint32_t startTempo_ = 0;
    CNaviLabel help_;
};
