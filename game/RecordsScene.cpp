/*
 * Shows the lifetime records over the demo play. BuildLines turns the settings into four record
 * lines plus one line per unlocked secret. OnInit rebuilds them and resets the cursor on each
 * entry, and it must run before OnFrame, which relies on the lines existing. UpdateList scrolls a
 * window of kVisibleLines lines around the cursor, sets the bar's explanation and picks a new
 * random face that OnFrame draws beside the cursor row.
 */
#include "game/RecordsScene.h"

#include <algorithm>

#include "game/DemoPlay.h"
#include "common/GameTempos.h"
#include "common/KeyInput.h"
#include "common/Random.h"
#include "common/Settings.h"
#include "world/SpriteSheets.h"

namespace {

constexpr int kCharacterGrapes = 2;
constexpr HzRect kRecordsIcon{320, 96, 352, 128};
constexpr int kFaceCount = 8;
constexpr int kListX = 32;
constexpr int kListY = 80;

// A pointer to a CSettings member lets one table name each secret's counter. A nonzero counter
// means the secret is unlocked, and the table's order is the order of the secret lines.
struct Secret {
    int32_t CSettings::*counter;
    const char* title;
    const char* unlocks;
    const char* condition;
};

constexpr Secret kSecrets[] = {
    {&CSettings::SMILES, "Secret1:満面の笑顔で", "キー設定→にっこり",
     "どのステージでもいいから最終面までクリアする(他の全てのシークレットも完全クリア時に解禁されます)"},
    {&CSettings::TIMEMASTER, "Secret2:時間を司る者", "全般→ゲームテンポ", "標準ステージをクリア"},
    {&CSettings::EYEWITNESS, "Secret3:目撃者", "全般→温度感知", "バナナ1000個以上"},
    {&CSettings::FEATHERIRON, "Secret4:羽のように鉄のように", "全般→重力", "ノーミスクリア"},
    {&CSettings::GRAPECOLORED, "Secret5:ブドウ色のあの子", "全般→キャラクター：あんこ", "10分以上眠る"},
    {&CSettings::ESREVER, "Secret6:いたんは", "全般→画面表示", "10時間以上起動する"},
    {&CSettings::OUTLINE, "Secret7:輪郭だけのあいつ", "全般→キャラクター：ミスターフレーム", "100回以上完全クリア"},
    {&CSettings::COLDMAN, "Secret8:冷たい人！", "全般→氷の息無制限", "バナナ10000個以上"},
    {&CSettings::ANDBALLOON, "Secret9:そして風船のように", "全般→重力：なし", "起動時間100時間以上"},
};

void SetUpPlane(CTextPlane& plane, int height) {
    CTextFormat& format = plane.GetFormat();
    format.SetHeight(height);
    format.SetColor(0xFFFFFF);
    format.SetShadowColor(0x303030);
}

} // namespace

// Worked example: 3725 gives 1時間2分5秒, and 3600 gives only 1時間 because zero parts are dropped. Zero
// or a negative value gives "-".
std::string FormatDuration(int32_t seconds) {
    if (seconds <= 0) return "-";
    const int32_t hours = seconds / 3600;
    const int32_t minutes = seconds % 3600 / 60;
    const int32_t rest = seconds % 60;
    std::string text;
    if (hours != 0) text += std::to_string(hours) + "時間";
    if (minutes != 0) text += std::to_string(minutes) + "分";
    if (rest != 0) text += std::to_string(rest) + "秒";
    return text;
}

// PLAYTIME is formatted as seconds directly, while SLEEPTIME is first divided by kNormalTempoFps,
// so it is counted in frames. The grape remark replaces the usual explanation only when CHARACTER
// equals kCharacterGrapes.
std::vector<CRecordsScene::Line> CRecordsScene::BuildLines(const CSettings& s) {
    std::vector<Line> lines = {
        {"バナナ取得総数：" + std::to_string(s.BANANA) + "個",
         std::string("今までに取ったバナナの数です。") +
             (s.CHARACTER == kCharacterGrapes ? "　…なに？ブドウだって！？"
                                               : "コンティニューなどで減ることがあります。")},
        {"累計起動時間　：" + FormatDuration(s.PLAYTIME),
         "前回のゲーム終了までの起動時間の累計です。今回の起動時間は次回起動時に反映されます。"},
        {"累計睡眠時間　：" + FormatDuration(s.SLEEPTIME / kNormalTempoFps),
         "ほぶんはしばらく放っておくと寝ます。おやすみなさい"},
        {"完全クリア回数：" + std::to_string(s.SMILES) + "回",
         "ステージ集を最後までクリアした回数です。小さいステージだと楽に増えます。"},
    };
    for (const Secret& secret : kSecrets) {
        if (s.*secret.counter != 0) {
            lines.push_back({secret.title, std::string(secret.unlocks) + "　" + secret.condition});
        }
    }
    return lines;
}

CRecordsScene::CRecordsScene(const CSettings& settings) : settings_(settings) {
    SetUpPlane(title_, 32);
    title_.GetFormat().SetText("プレイ記録");
    SetUpPlane(list_, 16);
    list_.GetFormat().SetWeight(700);
    list_.GetFormat().SetLineStep(kLinePitch);
}

void CRecordsScene::OnInit() {
    title_.UpdateText();
    CNaviBar& bar = GetNaviBar();
    bar.Clear();
    bar.Add(&explanation_);
    lines_ = BuildLines(settings_);
    cursor_ = 0;
    top_ = 0;
    GetDemoPlay().Start();
    UpdateList();
}

// The window keeps one line of context above and below the cursor.
void CRecordsScene::UpdateList() {
    face_ = FlickerRandom(kFaceCount);
    const int count = static_cast<int>(lines_.size());
    // Worked example with 9 lines: moving down, top stays 0 until the cursor reaches 5, which
    // gives top 1. Wrapping up from 0 to 8 gives top 4, clamped to 9 - 6 = 3. Moving up onto or
    // above top puts top one line above the cursor, clamped at 0. With 6 lines or fewer, top stays
    // 0.
    if (count > kVisibleLines) {
        if (top_ >= cursor_) top_ = cursor_ - 1;
        if (cursor_ >= top_ + kVisibleLines - 1) top_ = cursor_ - (kVisibleLines - 2);
        top_ = std::clamp(top_, 0, count - kVisibleLines);
    }
    listText_.clear();
    for (int i = top_; i < std::min(count, top_ + kVisibleLines); ++i) {
        listText_ += lines_[i].text + "\n";
    }
    list_.GetFormat().SetText(listText_);
    list_.UpdateText();
    explanation_.SetText(lines_[cursor_].explanation);
}

void CRecordsScene::OnFrame(CSurface& target) {
    target.Clear();
    CKeyInput& keys = GetKeyInput();
    const int count = static_cast<int>(lines_.size());
    // Only one key acts per frame, with pause checked first, so pause wins over an arrow pressed
    // in the same frame.
    if (keys.IsPressed(KEY_PAUSE)) {
        keys.Poll();
        JumpScene(kSceneTitle);
    } else if (keys.IsPressed(KEY_UP)) {
        cursor_ = cursor_ == 0 ? count - 1 : cursor_ - 1;
        UpdateList();
    } else if (keys.IsPressed(KEY_DOWN)) {
        cursor_ = cursor_ == count - 1 ? 0 : cursor_ + 1;
        UpdateList();
    }
    GetDemoPlay().Draw(target, nullptr);
    // While KEY_SMILE is held, only the demo and the bar are drawn.
    if (!keys.IsHeld(KEY_SMILE)) {
        CSurface& sheet = GetSpriteSheets().Get(CSpriteSheets::kCharacter);
        target.Blit(&title_, 80, 32);
        target.Blit(&sheet, 48, 32, &kRecordsIcon);
        target.Blit(&list_, kListX, kListY);
        // Faces sit four to a row in 16-pixel cells starting at (352, 96) on the character sheet,
        // so face 5 is the cell at (368, 112).
        const int faceX = 352 + face_ % 4 * 16;
        const int faceY = 96 + face_ / 4 * 16;
        const HzRect face{faceX, faceY, faceX + 16, faceY + 16};
        target.Blit(&sheet, 16, (cursor_ - top_) * kLinePitch + kListY, &face);
    }
    GetNaviBar().Draw(target);
}
