#include "world/HeatMemo.h"

#include <bit>
#include <initializer_list>

void HeatMemo::Forget() {
    if (++generation_ == 0) {
        // After a wrap an old slot could pass for a new one.
        slots_.fill(Slot{});
        generation_ = 1;
    }
}

size_t HeatMemo::SlotOf(uint32_t x, uint32_t y) {
    return ((x * 0x9E3779B1u) ^ (y * 0x85EBCA77u)) >> 22;
}

const HeatMemo::Answer* HeatMemo::Find(float px, float py) const {
    const uint32_t x = std::bit_cast<uint32_t>(px);
    const uint32_t y = std::bit_cast<uint32_t>(py);
    const size_t first = SlotOf(x, y);
    for (const size_t i : {first, first ^ 1})
        if (Holds(slots_[i], x, y)) return &slots_[i].answer;
    return nullptr;
}

void HeatMemo::Keep(float px, float py, const Answer& answer) {
    const uint32_t x = std::bit_cast<uint32_t>(px);
    const uint32_t y = std::bit_cast<uint32_t>(py);
    // The slot beside takes the point when the first holds another point of
    // the current sources.
    size_t i = SlotOf(x, y);
    if (slots_[i].generation == generation_ && (slots_[i].x != x || slots_[i].y != y)) i ^= 1;
    slots_[i] = Slot{x, y, generation_, answer};
}
