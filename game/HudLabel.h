#pragma once
#include <string>
#include <string_view>

#include "game/NaviBar.h"

// The banana counter's icon on the character sheet.
inline constexpr HzRect kBananaIcon{416, 96, 432, 112};

// A navigation label that re-renders only when its text changes: the play
// and replay scenes set their counters every frame.
class CHudLabel : public CNaviLabel {
public:
    void Show(std::string_view text) {
        if (rendered_ && text == text_) return;
        text_ = text;
        rendered_ = true;
        SetText(text);
    }
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
    bool rendered_ = false;
};
