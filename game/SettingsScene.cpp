/*
 * Runs the settings screen: OnInit records the game's current frame rate, builds the form from the
 * stored settings, puts the key help on the navigation bar, stops the music and switches the timer
 * to the screen's own pace. Each frame feeds the arrow and pause keys to the form; when the button
 * is pressed, the chosen values are written back into the settings, the music mode, display mode
 * and frame rate are applied, and the scene jumps to the title. The music keys are off while the
 * scene exists and are turned back on by the destructor.
 */
#include "game/SettingsScene.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/GameMain.h"
#include "game/NumberText.h"
#include "common/GamepadLayout.h"
#include "common/GameTempos.h"
#include "common/KeyInput.h"
#include "platform/FpsTimer.h"
#include "sound/BGMBase.h"

namespace {

// Choices whose option index is the setting's value.
std::vector<int32_t> Indices(size_t count) {
    // The data is the option index, e.g. 3 options give {0,1,2}.
    std::vector<int32_t> data;
    for (size_t i = 0; i < count; ++i) data.push_back(static_cast<int32_t>(i));
    return data;
}

void AddIndexedChoice(CSettingsForm& form, int id, std::vector<std::string> options, int32_t current,
                      const char* unlistedFormat) {
    const size_t count = options.size();
    // The unlisted text is formatted from the stored value, e.g. a BGM value of 5 shows as BGM:5
    // until another option is picked.
    form.AddChoice(id, std::move(options), Indices(count), current, NumberText(unlistedFormat, current));
}

// The pad's layout in a few lines of notes.
void AddGamepadNotes(CSettingsForm& form, const CGamepadLayout& layout, bool smile) {
    for (const std::string& line : DescribeGamepadLayout(layout, smile)) form.AddNote(line);
}

} // namespace

CSettingsScene::CSettingsScene(CGameMain& game) : game_(game) {}

CSettingsScene::~CSettingsScene() { game_.SetBgmKeysEnabled(true); }

void CSettingsScene::OnInit() {
    // Read before OnInit sets kOwnFps, so the tempo choice and its fallback reflect the game's
    // rate rather than the screen's.
    startTempo_ = game_.GetFrameTimer().GetFPS();
    BuildForm();
    CNaviBar& bar = GetNaviBar();
    bar.Clear();
    const CKeyInput& keys = GetKeyInput();
    help_.SetText(std::string(keys.GetKeyName(KEY_UP)) + keys.GetKeyName(KEY_DOWN) + "：項目　" +
                  keys.GetKeyName(KEY_LEFT) + keys.GetKeyName(KEY_RIGHT) + "：変更　" +
                  keys.GetKeyName(KEY_PAUSE) + "：決定");
    bar.Add(&help_);
    game_.GetBgm().Stop();
    game_.GetFrameTimer().SetFPS(kOwnFps);
    // The form is drawn, so drawing stays on; the music keys alone rest.
    game_.SetBgmKeysEnabled(false);
}

void CSettingsScene::BuildForm() {
    const CSettings& s = game_.GetSettings();
    form_ = std::make_unique<CSettingsForm>(0, CNaviBar::kTop);
    form_->SetButton(kBack, "戻る");
    form_->AddHeading("動作");
    AddIndexedChoice(*form_, kBackground,
                     {"非アクティブ時：ポーズ", "非アクティブ時：操作を受け付けない", "非アクティブ時：操作可能"},
                     s.BACKGROUND, "非アクティブ時：%d");
    // The notes are added only when the window cannot read keys while inactive.
    if (!game_.GetWindow().ReadsKeysWhileInactive()) {
        form_->AddNote("※この環境では非アクティブ時の「操作可能」は");
        form_->AddNote("「操作を受け付けない」と同じになります");
    }
    // When TIMEMASTER is 0 there is no tempo field, so GetChosenTempo falls back to startTempo_
    // and Apply restores the original rate.
    if (s.TIMEMASTER != 0) {
        std::vector<std::string> names;
        std::vector<int32_t> rates;
        for (const GameTempo& tempo : kGameTempos) {
            char text[128];
            // snprintf cuts a long entry to fit the 128-byte buffer.
            std::snprintf(text, sizeof text, "ゲームテンポ：%s(%dFPS)", tempo.name, tempo.fps);
            names.push_back(text);
            rates.push_back(tempo.fps);
        }
        // The current rate matches an option only if it equals one of the tempos' fps values.
        const int32_t current = static_cast<int32_t>(startTempo_);
        form_->AddChoice(kTempo, std::move(names), std::move(rates), current,
                         NumberText("ゲームテンポ：%dFPS", current));
    }
    form_->AddHeading("表示");
    form_->AddCheck(kFullScreen, "フルスクリーン", s.FULLSCREEN != 0);
    AddIndexedChoice(*form_, kViewTime,
                     {"時間表示：なし", "時間表示：フレーム数", "時間表示：秒数まで", "時間表示：ミリ秒まで"},
                     s.VIEWTIME, "時間表示：%d");
    form_->AddHeading("操作");
    AddGamepadNotes(*form_, GetGamepadLayout(), s.SMILES != 0);
    form_->AddHeading("BGM");
    AddIndexedChoice(*form_, kBgm, {"BGM:鳴らさない", "BGM:標準", "BGM:ユーザー指定"}, s.BGM, "BGM:%d");
    form_->AddHeading("リプレイ");
}

uint32_t CSettingsScene::GetChosenTempo() const {
    return static_cast<uint32_t>(form_->ChoiceData(kTempo, static_cast<int32_t>(startTempo_)));
}

// A value outside what a list offers stays as it is unless the user picked
// another.
void CSettingsScene::Apply() {
    CSettings& s = game_.GetSettings();
    // Each stored value is passed as the fallback, so a field left on its unlisted text keeps the
    // old setting.
    s.BGM = form_->ChoiceData(kBgm, s.BGM);
    game_.ChangeBgmMode(s.BGM);
    s.FULLSCREEN = form_->IsChecked(kFullScreen) ? 1 : 0;
    game_.ApplyDisplayMode(s.FULLSCREEN != 0);
    s.BACKGROUND = form_->ChoiceData(kBackground, s.BACKGROUND);
    s.VIEWTIME = form_->ChoiceData(kViewTime, s.VIEWTIME);
    // Always set, because OnInit switched the timer to kOwnFps.
    game_.GetFrameTimer().SetFPS(GetChosenTempo());
}

void CSettingsScene::OnFrame(CSurface& target) {
    CKeyInput& keys = GetKeyInput();
    const CSettingsForm::Action action =
        form_->HandleKeys(keys.IsPressed(KEY_UP), keys.IsPressed(KEY_DOWN), keys.IsPressed(KEY_LEFT),
                          keys.IsPressed(KEY_RIGHT), keys.IsPressed(KEY_PAUSE));
    if (action == CSettingsForm::kPressed) {
        Apply();
        keys.Poll();
        JumpScene(kSceneTitle);
        return;
    }
    // A pressed button leaves before drawing; otherwise the screen is cleared and the form and
    // navigation bar are drawn over it.
    target.Clear();
    form_->Draw(target);
    GetNaviBar().Draw(target);
}
