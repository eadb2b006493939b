#pragma once
#include <string_view>
#include <vector>

#include "platform/ISurface.h"
#include "platform/TextPlane.h"

class CSurface;

// One piece of the navigation bar: a rectangle of some plane and the gap
// after it. The scene that shows an item owns it; an item leaves the bar
// when it is destroyed.
class CNaviItem {
public:
    static constexpr float kNoGap = 0.0f;

    CNaviItem() = default;
    CNaviItem(CSurface* plane, HzRect rect, float gap = 16.0f) : plane(plane), gap(gap), rect(rect) {}
    virtual ~CNaviItem();
    CNaviItem(const CNaviItem&) = delete;
    CNaviItem& operator=(const CNaviItem&) = delete;

    CSurface* plane = nullptr;
    float gap = 16.0f;
    HzRect rect{0, 0, 0, 0};
};

// A text item: the item's plane is its own text plane.
class CNaviLabel : public CNaviItem {
public:
    CNaviLabel();
    // Re-renders the text; the rectangle becomes the whole text.
    void SetText(std::string_view text);

private:
    CTextPlane text_;
};

// The bar along the bottom of the screen. When the items are wider than the
// screen they scroll around, drawn twice across the wrap.
class CNaviBar {
public:
    static constexpr int kTop = 224;
    static constexpr int kWidth = 320;

    void Clear() { items_.clear(); }
    // Moves an item already on the bar to its end.
    void Add(CNaviItem* item);
    void Remove(CNaviItem* item);
    void Draw(CSurface& target);

    float GetScroll() const { return scroll_; }
    float GetOffset() const { return offset_; }
    // The items with their gaps; the bar scrolls when this is wider than the
    // screen.
    float TotalWidth() const;

private:
    void Scroll(float width);

    std::vector<CNaviItem*> items_;
    float scroll_ = 0.0f;
    float offset_ = 0.0f;
};

CNaviBar& GetNaviBar();
