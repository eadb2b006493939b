#pragma once
#include <cstdint>
#include <memory>

#include "game/ClockTab.h"
#include "game/HudLabel.h"
#include "game/NaviBar.h"
#include "game/Scene.h"
#include "platform/TextPlane.h"

class CGameMain;
class CReplayRecorder;

// Shows the replay named by the game's file name in a loop: its title, the
// playback, the result, and again. It reads no keys, except that a replay
// that cannot be played says so and KEY_PAUSE returns to the title.
class CReplayScene : public CScene {
public:
    static constexpr const char* kUnplayable = "リプレイを再生できません";

    explicit CReplayScene(CGameMain& game);
    ~CReplayScene() override;

    void OnInit() override;
    void OnFrame(CSurface& target) override;

    int32_t GetPhase() const { return phase_; }
    int32_t GetFrameCounter() const { return frameCounter_; }
    bool IsUnplayable() const { return unplayable_; }
    const std::string& GetMessage() const { return messageText_; }
    const CHudLabel& GetCaption() const { return caption_; }
    // "録画しました：" and the video's file once RECORD's video is complete.
    const std::string& GetVideoNote() const { return videoNote_; }
    const CHudLabel& GetBananaLabel() const { return bananaLabel_; }
    const CHudLabel& GetTimeLabel() const { return clock_.GetLabel(); }
    CReplayRecorder* GetRecorder() const { return recorder_.get(); }

private:
    void StartPlayback();
    void EndVideo();
    void ShowResult();
    void PlayFrame();
    void UpdateCounters();
    void SetMessage(const std::string& text);
    void PlayTune(int tune);

    CGameMain& game_;
    std::unique_ptr<CReplayRecorder> recorder_;
    CTextPlane message_;
    std::string messageText_;
    std::string videoNote_;
    CHudLabel caption_;
    CNaviItem bananaIcon_;
    CHudLabel bananaLabel_;
    CClockTab clock_;
    int32_t phase_ = 0;
    int32_t frameCounter_ = 0;
    bool unplayable_ = false;
};
