#pragma once
#include <cstdint>
#include <vector>

#include "platform/DibSurface.h"
#include "platform/ISurface.h"

// One axis of a zoomed copy: the source position advances by q or q + 1 per
// destination pixel, driven by an integer error term.
class ZoomStepper {
public:
    // Stepping for srcLen source pixels onto dstLen destination pixels, already
    // advanced past `skipped` destination pixels (clipped at the left or top).
    ZoomStepper(int srcStart, int srcLen, int dstLen, int64_t skipped);
    int Position() const { return static_cast<int>(pos_); }
    void Step()
    {
        error_ += r_;
        if (error_ >= 0) {
            pos_ += q_ + 1;
            error_ -= d_;
        } else {
            pos_ += q_;
        }
    }

private:
    int64_t q_, r_, d_;
    int64_t pos_;
    int64_t error_;
};

// Where a copy lands once the rectangles are clipped.
struct BlitPlan {
    HzRect dst;       // destination pixels to write
    int srcLeft;      // source pixel of dst.left/top (fast path), or the
    int srcTop;       // source rectangle's origin for the zoom steppers
    int srcWidth;
    int srcHeight;
    int dstWidth;     // full zoomed size before clipping
    int dstHeight;
    int64_t skipX;    // destination pixels clipped away on the left / top
    int64_t skipY;
    bool zoom;
};

// false when nothing is to be drawn.
bool PlanBlit(const CDibSurface& dst, const CDibSurface& src, int x, int y, const HzRect* srcRect,
              const HzSize* dstSize, const HzRect* clip, BlitPlan* plan);

// Runs rowOp(dstRow, srcPixels, count) over every destination row of the
// plan; a zoomed copy gathers each row's source pixels first, so every
// operation is written once, for contiguous rows.
template <class RowOp>
void RunBlit(CDibSurface& dst, const CDibSurface& src, const BlitPlan& plan, RowOp rowOp)
{
    const int count = plan.dst.Width();
    if (!plan.zoom) {
        for (int y = plan.dst.top; y < plan.dst.bottom; ++y) {
            const uint32_t* s = src.Row(plan.srcTop + (y - plan.dst.top)) + plan.srcLeft;
            rowOp(dst.Row(y) + plan.dst.left, s, count);
        }
        return;
    }
    std::vector<int> columns(count);
    ZoomStepper across(plan.srcLeft, plan.srcWidth, plan.dstWidth, plan.skipX);
    for (int& column : columns) {
        column = across.Position();
        across.Step();
    }
    std::vector<uint32_t> gathered(count);
    ZoomStepper down(plan.srcTop, plan.srcHeight, plan.dstHeight, plan.skipY);
    for (int y = plan.dst.top; y < plan.dst.bottom; ++y, down.Step()) {
        const uint32_t* s = src.Row(down.Position());
        for (int i = 0; i < count; ++i) gathered[i] = s[columns[i]];
        rowOp(dst.Row(y) + plan.dst.left, gathered.data(), count);
    }
}
