#include "world/HeatMemo.h"

#include <bit>

void HeatMemo::Forget() {
    if (++generation_ == 0) {
        // After a wrap an old slot could pass for a new one.
        slots_.fill(Slot{});
        generation_ = 1;
    }
}

size_t HeatMemo::SlotOf(uint32_t x, uint32_t y) {
    return ((x * 0x9E3779B1u) ^ (y * 0x85EBCA77u)) >> 24;
}

const HeatMemo::Answer* HeatMemo::Find(float px, float py) const {
    const uint32_t x = std::bit_cast<uint32_t>(px);
    const uint32_t y = std::bit_cast<uint32_t>(py);
    const Slot& slot = slots_[SlotOf(x, y)];
    if (slot.generation != generation_ || slot.x != x || slot.y != y) return nullptr;
    return &slot.answer;
}

void HeatMemo::Keep(float px, float py, const Answer& answer) {
    const uint32_t x = std::bit_cast<uint32_t>(px);
    const uint32_t y = std::bit_cast<uint32_t>(py);
    slots_[SlotOf(x, y)] = Slot{x, y, generation_, answer};
}
