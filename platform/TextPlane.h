#pragma once
#include "platform/Surface.h"
#include "platform/TextFormat.h"

// A surface just large enough for its text, redrawn by UpdateText and then
// drawn like any sprite. Its colour key is black: only the text and its
// shadow show, so text drawn in pure black vanishes.
class CTextPlane : public CSurface {
public:
    CTextPlane();

    CTextFormat& GetFormat() { return format_; }
    const CTextFormat& GetFormat() const { return format_; }

    // 0, or 1 when the surface cannot be created (the plane is then empty).
    int UpdateText();

private:
    CTextFormat format_;
};
