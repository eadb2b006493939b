/*
 * Lays out the navigation bar along the bottom of the screen and draws it each frame. Items are
 * kept as pointers in the order they were added; Draw sums their widths and gaps, advances the
 * scroll, then blits the bar background and each item left to right. When the row is wider than
 * the screen, each item gets two more copies one row-width to either side, so the wrap shows no
 * hole. Labels render their text into their own plane and size their rectangle to it.
 */
#include "game/NaviBar.h"

#include <algorithm>

#include "platform/Surface.h"
#include "world/SpriteSheets.h"

namespace {

constexpr float kScrollStep = 0.5f;

} // namespace

// The bar holds raw pointers, so an item takes itself off before its memory goes.
CNaviItem::~CNaviItem() { GetNaviBar().Remove(this); }

CNaviLabel::CNaviLabel() {
    CTextFormat& format = text_.GetFormat();
    format.SetHeight(16);
    format.SetColor(0x000020);
    format.SetShadowColor(0x303030);
    plane = &text_;
}

void CNaviLabel::SetText(std::string_view text) {
    text_.GetFormat().SetText(text);
    text_.UpdateText();
    int width = 0;
    int height = 0;
    text_.GetSize(&width, &height);
    rect = HzRect{0, 0, width, height};
}

void CNaviBar::Add(CNaviItem* item) {
    Remove(item);
    // A rectangle with bottom 0 counts as unset and becomes the whole plane.
    if (item->rect.bottom == 0 && item->plane != nullptr) {
        int width = 0;
        int height = 0;
        item->plane->GetSize(&width, &height);
        item->rect = HzRect{0, 0, width, height};
    }
    items_.push_back(item);
}

void CNaviBar::Remove(CNaviItem* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }

float CNaviBar::TotalWidth() const {
    float width = 0.0f;
    for (const CNaviItem* item : items_) {
        width += static_cast<float>(item->rect.Width()) + item->gap;
    }
    return width;
}

// The display offset follows the scroll position half-way each frame, the
// short way round the wrap.
void CNaviBar::Scroll(float width) {
    if (width <= kWidth) {
        offset_ = 0.0f;
        scroll_ = 0.0f;
        return;
    }
    scroll_ += kScrollStep;
    // The scroll position stays within 0..width; with width 400, a step from 400 to 400.5 becomes
    // 0.5.
    if (scroll_ > width) {
        scroll_ -= width;
    }
    if (scroll_ < 0.0f) {
        scroll_ += width;
    }
    const float half = width / 2.0f;
    // With width 400, offset 390 and a wrapped scroll of 10, the gap 380 exceeds 200, so the
    // offset becomes (390 + 10 - 400) / 2 = 0, the midpoint of 390 and 410 taken modulo 400.
    if (offset_ - scroll_ > half) {
        offset_ = (offset_ + scroll_ - width) / 2.0f;
    } else if (scroll_ - offset_ > half) {
        offset_ = (width + offset_ + scroll_) / 2.0f;
    } else {
        offset_ = (offset_ + scroll_) / 2.0f;
    }
}

void CNaviBar::Draw(CSurface& target) {
    const float width = TotalWidth();
    Scroll(width);
    target.Blit(&GetSpriteSheets().Get(CSpriteSheets::kNavi), 0, kTop);
    const bool wraps = width > kWidth;
    float x = 0.0f;
    for (const CNaviItem* item : items_) {
        target.Blit(item->plane, static_cast<int>(x - offset_), kTop, &item->rect);
        if (wraps) {
            target.Blit(item->plane, static_cast<int>(x + width - offset_), kTop, &item->rect);
            target.Blit(item->plane, static_cast<int>(x - width - offset_), kTop, &item->rect);
        }
        x = x + static_cast<float>(item->rect.Width()) + item->gap;
    }
}

CNaviBar& GetNaviBar() {
    static CNaviBar bar;
    return bar;
}
