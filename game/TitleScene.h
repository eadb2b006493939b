#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/NaviBar.h"
#include "game/Scene.h"
#include "game/TextMenu.h"
#include "platform/TextPlane.h"

class CGameMain;

// "major.minor[...]" as the title shows it: "%d.%02d"; "0.00" when the text
// does not start with two numbers.
std::string FormatVersion(std::string_view version);
// This build's version as the title shows it.
std::string GameVersionText();

// The hub every scene returns to: the game's name over the demo play, a
// two-page main menu and the maker, version and start prompt in the bar.
class CTitleScene : public CScene {
public:
    enum MenuId : int32_t { kStart = 0, kTutorial = 1, kSettings = 2, kQuit = 3, kRecords = 4 };
    static constexpr int kPageCount = 2;

    explicit CTitleScene(CGameMain& game);

    void OnInit() override;
    void OnFrame(CSurface& target) override;

    int GetPage() const { return page_; }
    const CTextMenu& GetMenu() const { return menu_; }
    const std::string& GetInfoText() const { return infoText_; }

private:
    void SetPage(int page);
    void Choose(int32_t item);

    CGameMain& game_;
    CTextMenu menu_;
    int page_ = 0;
    CTextPlane title_;
    CNaviLabel info_;
    CNaviLabel demoCaption_;
    std::string infoText_;
};
