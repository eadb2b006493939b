/*
 * Lays out the time display from the navigation bar's right end inward and draws it as three
 * blits: backing, icon, label.
 */
#include "game/ClockTab.h"

#include "game/NaviBar.h"
#include "platform/Surface.h"
#include "world/SpriteSheets.h"

namespace {

constexpr int kBarHeight = 16;
constexpr int kMargin = 4;
constexpr HzRect kClockIcon{416, 112, 432, 128};

} // namespace

// A margin stays right of the label, so a label 40 wide with the 16-wide icon puts the left edge
// at kWidth - 60.
int CClockTab::Left() const { return CNaviBar::kWidth - kMargin - kClockIcon.Width() - label_.rect.Width(); }

void CClockTab::Draw(CSurface& target) const {
    const int left = Left();
    // The backing reaches one more margin left of the icon, out to the bar's end.
    const HzRect backing{left - kMargin, 0, CNaviBar::kWidth, kBarHeight};
    target.Blit(&GetSpriteSheets().Get(CSpriteSheets::kNavi), backing.left, 0, &backing);
    target.Blit(&GetSpriteSheets().Get(CSpriteSheets::kCharacter), left, 0, &kClockIcon);
    target.Blit(label_.plane, left + kClockIcon.Width(), 0, &label_.rect);
}
