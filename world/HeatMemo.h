#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The world's heat sums, remembered by the exact bits of the point asked for
// as long as the heat sources stay exactly the same: a character standing
// still beside unchanged ice and fire gets the very sum it got before,
// without adding up every source again.
class HeatMemo {
public:
    struct Answer {
        float heat = 0.0f;
        float forceX = 0.0f;
        float forceY = 0.0f;
    };

    // Every remembered answer is out of date: the sources changed.
    void Forget();
    // Null when the point has no answer for the current sources.
    const Answer* Find(float px, float py) const;
    void Keep(float px, float py, const Answer& answer);

private:
    struct Slot {
        uint32_t x = 0;
        uint32_t y = 0;
        uint32_t generation = 0; // 0: never filled
        Answer answer;
    };
    // Room for every character of a crowded stage; a point may sit in its
    // slot or the one beside it.
    static constexpr size_t kSlots = 1024;
    static size_t SlotOf(uint32_t x, uint32_t y);
    bool Holds(const Slot& slot, uint32_t x, uint32_t y) const {
        return slot.generation == generation_ && slot.x == x && slot.y == y;
    }

    std::array<Slot, kSlots> slots_{};
    uint32_t generation_ = 1;
};
