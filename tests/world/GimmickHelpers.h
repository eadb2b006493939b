#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/GameObject.h"

// Small helpers shared by the needle, gear spring and eel pitcher tests.
namespace world_test {

// The i-th object of a class list (holes included), as its class.
template <class T>
T* Nth(int objectClass, size_t i = 0) {
    return static_cast<T*>(ClassList(objectClass).At(i));
}

inline float PosX(const CGameObject& o) {
    float x = 0.0f;
    float y = 0.0f;
    o.GetPos(x, y);
    return x;
}

inline float PosY(const CGameObject& o) {
    float x = 0.0f;
    float y = 0.0f;
    o.GetPos(x, y);
    return y;
}

// Rows of the given width and count, all empty; callers fill in cells.
inline std::vector<std::string> EmptyRows(int width, int height) {
    return std::vector<std::string>(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
}

// A sprite sheet whose every 32 x 32 block has its own colour, so a pixel
// on screen tells which block it came from.
inline uint32_t BlockColour(int bx, int by) { return 0x100000u * static_cast<uint32_t>(bx + 1) | 0x1000u * static_cast<uint32_t>(by + 1) | 0x42u; }

inline void FillBlocks(CSurface& sheet, int width, int height) {
    sheet.CreateSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.Row(y)[x] = BlockColour(x / 32, y / 32);
    sheet.SetColorKey(255, 0, 255);
}

} // namespace world_test
