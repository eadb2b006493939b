#pragma once
#include <vector>

#include "world/GameObject.h"

// Shows one wind strip as dots drifting through it at around the strip's
// speed. The object sits at (0, top of the strip's row).
class CWind : public CGameObject {
public:
    struct Dot {
        float x = 0.0f;    // map pixels
        int rowOffset = 0; // 0-31 below the row's top
        int colour = 0;    // bit 0: 0 black, 1 white
        float speed = 0.0f;
    };

    // The strip's first cell, its length in cells and its wind value.
    // Too short or too weak for a dot, it is dead at once.
    CWind(int x0, int y0, int length, float v);

    void Animate() override;
    void Draw(CSurface& target) override;

    const std::vector<Dot>& GetDots() const { return dots_; }
    float GetLeft() const { return left_; }
    float GetRight() const { return right_; }
    float GetValue() const { return value_; }

private:
    // A dot that wrapped round enters at another height, colour and speed.
    void Renew(Dot& dot) const;

    std::vector<Dot> dots_;
    float left_;
    float right_;
    float value_;
};
