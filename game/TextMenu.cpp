/*
 * Keeps the menu's lines in one text plane and their ids in a parallel vector, so line i of the
 * text is item ids_[i]. Each frame before presenting, OnDraw reads the arrow keys, draws the text
 * and slides a cursor sprite toward the selected line.
 */
#include "game/TextMenu.h"

#include "common/KeyInput.h"
#include "world/SpriteSheets.h"

namespace {

constexpr HzRect kCursorSprite{288, 96, 320, 128};

} // namespace

// A text height of 32 matches kLineHeight, which OnDraw uses to put the cursor on a line.
CTextMenu::CTextMenu() : CPresentHook(kBeforePresent) {
    CTextFormat& format = plane_.GetFormat();
    format.SetHeight(32);
    format.SetColor(0xFFFFFF);
    format.SetShadowColor(0x303030);
}

void CTextMenu::Render() {
    plane_.GetFormat().SetText(text_);
    plane_.UpdateText();
}

void CTextMenu::AddItem(std::string_view text, int32_t id) {
    text_.append(text);
    text_ += '\n';
    Render();
    ids_.push_back(id);
}

void CTextMenu::Clear() {
    text_.clear();
    Render();
    ids_.clear();
    cursor_ = 0;
    previousCursor_ = 0;
    cursorOffset_ = 0;
}

// Example: with three items, SetCursor(5) gives 2, while indices below the count are kept as
// given.
void CTextMenu::SetCursor(int index) {
    const int count = static_cast<int>(ids_.size());
    cursor_ = index < count ? index : count - 1;
}

void CTextMenu::GetSize(int* width, int* height) const {
    if (ids_.empty()) {
        *width = 0;
        *height = 0;
        return;
    }
    plane_.GetSize(width, height);
}

void CTextMenu::MoveCursor() {
    const int count = static_cast<int>(ids_.size());
    const CKeyInput& keys = GetKeyInput();
    previousCursor_ = cursor_;
    if (keys.IsPressed(KEY_UP)) {
        cursor_ = cursor_ == 0 ? count - 1 : cursor_ - 1;
    }
    if (keys.IsPressed(KEY_DOWN)) {
        cursor_ = cursor_ == count - 1 ? 0 : cursor_ + 1;
    }
}

void CTextMenu::OnDraw(CSurface& backBuffer) {
    // An empty menu neither moves its cursor nor draws anything.
    if (ids_.empty()) {
        return;
    }
    MoveCursor();
    backBuffer.Blit(&plane_, x_, y_);
    // Integer halving eases the cursor toward its line.
    cursorOffset_ = (cursor_ * kLineHeight + cursorOffset_) / 2;
    backBuffer.Blit(&GetSpriteSheets().Get(CSpriteSheets::kCharacter), x_ - 32, y_ + cursorOffset_, &kCursorSprite);
}
