#pragma once
#include <string_view>

#include "game/HudLabel.h"

class CSurface;

// The time display: the clock icon and the time on a piece of the navigation
// bar's background in the screen's top right corner. Beside a stage's title,
// the bananas and the lives the bar has no room for it: there it would make
// the bar scroll and carry the counters out of view.
class CClockTab {
public:
    void Show(std::string_view text) { label_.Show(text); }
    const CHudLabel& GetLabel() const { return label_; }
    // The tab's left edge on the screen.
    int Left() const;
    void Draw(CSurface& target) const;

private:
    CHudLabel label_;
};
