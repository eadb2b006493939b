#include "platform/MarkupPlane.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Message text comes from stage collections: any bytes must lay out and draw
// inside the plane, at any width and base size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static CSurface image;
    static CSurface target;
    if (!target.Pixels()) {
        image.CreateSurface(6, 5);
        target.CreateSurface(320, 240);
        CMarkupPlane::SetImageLookup([](int number) { return number == 1 ? &image : nullptr; });
    }
    CMarkupPlane plane;
    plane.SetWidth(data[0] * 2 - 20);
    plane.SetFontSize(data[1] % 48 - 2);
    plane.SetText(std::string_view(reinterpret_cast<const char*>(data + 3), size - 3));
    plane.DrawRevealed(target, data[2] % 64 - 32, 0, data[2] % 40);
    plane.DrawRevealed(target, 0, data[2] % 200, plane.Document().charCount);
    return 0;
}
