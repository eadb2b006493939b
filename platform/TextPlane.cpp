/*
 * Sizes the surface to the text's measured size, 1 x 1 when that fails, draws the text at the
 * origin and keys out black.
 */
#include "platform/TextPlane.h"

CTextPlane::CTextPlane() { SetDibSection(true); }

int CTextPlane::UpdateText() {
    int width = 0;
    int height = 0;
    if (format_.GetSize(&width, &height) != 0 || width <= 0 || height <= 0) {
        width = 1;
        height = 1;
    }
    if (CreateSurface(width, height) != 0) return 1;
    SetColorKey(0, 0, 0);
    format_.Draw(*this, 0, 0);
    ClearAlphaFlag();
    return 0;
}
