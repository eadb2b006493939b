/*
 * Runs the title screen. On entry it lays out page 0 of the menu, fills the bar with the name,
 * version and start prompt, and starts the demo and the title music. Each frame it either acts on
 * the selected item when KEY_PAUSE is pressed or turns the page with left and right, then draws
 * the demo, the title and the bar. The version text comes from the build's HZ_VERSION through
 * FormatVersion.
 */
#include "game/TitleScene.h"

#include <cstdio>
#include <cstdlib>

#include "game/DemoPlay.h"
#include "common/GameFlags.h"
#include "game/GameMain.h"
#include "common/KeyInput.h"
#include "sound/BGMBase.h"
#include "sound/BgmSlots.h"
#include "world/SpriteSheets.h"

#ifndef HZ_VERSION
#define HZ_VERSION ""
#endif

namespace {

constexpr HzRect kTitleIcon{256, 96, 288, 128};

struct MenuItem {
    const char* text;
    int32_t id;
};

// Items by page; a page ends at the first item without text.
constexpr MenuItem kPages[CTitleScene::kPageCount][4] = {
    {{"ゲーム開始", CTitleScene::kStart},
     {"操作説明", CTitleScene::kTutorial},
     {"設定", CTitleScene::kSettings},
     {"終了", CTitleScene::kQuit}},
    {{"プレイ記録", CTitleScene::kRecords}},
};

// A number of up to five digits at text[at]; -1 when there is none.
int ReadNumber(std::string_view text, size_t& at) {
    // Example: on "12345678" it reads 12345 and leaves at on the '6'; a non-digit at the start
    // returns -1 with at unchanged.
    const size_t start = at;
    int value = 0;
    while (at < text.size() && at - start < 5 && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return at == start ? -1 : value;
}

} // namespace

std::string FormatVersion(std::string_view version) {
    size_t at = 0;
    const int major = ReadNumber(version, at);
    int minor = -1;
    // "1.5" gives 1 and 5; "1.23.4" stops after the second number; "1." or a text not starting
    // with a digit leaves minor at -1.
    if (major >= 0 && at < version.size() && version[at] == '.') {
        ++at;
        minor = ReadNumber(version, at);
    }
    char text[32];
    // The version resource holds each part in 16 bits.
    if (minor < 0) {
        std::snprintf(text, sizeof text, "0.00");
    } else {
        // Example: "1.5" shows as "1.05"; a five-digit part above 65535 wraps, so 70000 shows as
        // 4464.
        std::snprintf(text, sizeof text, "%d.%02d", major & 0xFFFF, minor & 0xFFFF);
    }
    return text;
}

std::string GameVersionText() { return FormatVersion(HZ_VERSION); }

CTitleScene::CTitleScene(CGameMain& game) : game_(game) {
    CTextFormat& format = title_.GetFormat();
    format.SetHeight(32);
    format.SetColor(0xFFFFFF);
    format.SetShadowColor(0x303030);
    format.SetText("ほぶんさん");
}

void CTitleScene::OnInit() {
    menu_.SetPosition(80, 80);
    // SetPage carries over the cursor the menu already had, clamped to page 0's items.
    SetPage(0);
    // Renders the title text that the constructor set.
    title_.UpdateText();

    CNaviBar& bar = GetNaviBar();
    bar.Clear();
    infoText_ = "　　Vernolith　ほぶんさん";
    infoText_ += "　バージョン：" + GameVersionText();
    infoText_ += std::string("　") + GetKeyInput().GetKeyName(KEY_PAUSE) + "を押してスタート";
    info_.SetText(infoText_);
    bar.Add(&info_);
    demoCaption_.SetText("");
    bar.Add(&demoCaption_);

    GetDemoPlay().Start();
    game_.GetBgm().Play(BGM_TITLE);
    g_gameFlags.testPlay = 0;
}

void CTitleScene::SetPage(int page) {
    const int cursor = menu_.GetCursor();
    // Pages wrap: -1 becomes the last page and kPageCount becomes 0.
    page_ = page < 0 ? kPageCount - 1 : page >= kPageCount ? 0 : page;
    menu_.Clear();
    // Entries with null text are skipped, so page 1 gets one item.
    for (const MenuItem& item : kPages[page_]) {
        if (item.text != nullptr) menu_.AddItem(item.text, item.id);
    }
    // The cursor from before the change is reapplied and clamped: from item 3 on page 0, moving to
    // page 1 selects its only item.
    menu_.SetCursor(cursor);
}

void CTitleScene::Choose(int32_t item) {
    CKeyInput& keys = GetKeyInput();
    switch (item) {
    case kStart:
        GetDemoPlay().Stop();
        // Polling again before the jump refreshes the key state that the next scene reads first.
        keys.Poll();
        JumpScene(kSceneStageSelect);
        break;
    case kTutorial:
        GetDemoPlay().Stop();
        keys.Poll();
        JumpScene(kSceneTutorial);
        break;
    // Settings leaves the demo running, as the records page does.
    case kSettings:
        keys.Poll();
        JumpScene(kSceneSettings);
        break;
    case kQuit:
        GetDemoPlay().Stop();
        ExitScene();
        break;
    case kRecords:
        // The demo keeps running behind the records.
        keys.Poll();
        JumpScene(kSceneRecords);
        break;
    default:
        break;
    }
}

void CTitleScene::OnFrame(CSurface& target) {
    target.Clear();
    const CKeyInput& keys = GetKeyInput();
    if (keys.IsPressed(KEY_PAUSE)) {
        Choose(menu_.GetSelected());
    } else {
        int page = page_;
        // Left and right in the same frame cancel out, and the menu is rebuilt only when the page
        // actually changes.
        if (keys.IsPressed(KEY_LEFT)) --page;
        if (keys.IsPressed(KEY_RIGHT)) ++page;
        if (page != page_) SetPage(page);
    }
    GetDemoPlay().Draw(target, &demoCaption_);
    // While KEY_SMILE is held, the menu, title and icon are hidden, leaving only the demo and the
    // bar.
    const bool smiling = keys.IsHeld(KEY_SMILE);
    menu_.SetVisible(!smiling);
    if (!smiling) {
        target.Blit(&title_, 80, 32);
        target.Blit(&GetSpriteSheets().Get(CSpriteSheets::kCharacter), 48, 32, &kTitleIcon);
    }
    GetNaviBar().Draw(target);
}
