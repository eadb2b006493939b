/*
 * Checks RotateBlit, whose angle takes 512 units for a full turn (128 for a quarter) and whose
 * scale treats 65536 as 1, against exact expectations. Quarter turns move pixels exactly, angle 0
 * equals a keyed Blit, and each anchor chooses its own pivot. Scale 131072 doubles the covered
 * area, clipping near the edges matches the same drawing on a larger canvas, and extreme arguments
 * still return 0. Painted sums up a canvas as the bounding box and count of pixels that differ
 * from kBackground.
 */
#include <gtest/gtest.h>

#include "tests/platform/SurfaceTestSupport.h"

namespace {

constexpr uint32_t kBackground = 0x00ABCDEF;

// The edges start inverted, so the first painted pixel sets all four; right and bottom are
// exclusive. A canvas with nothing painted keeps the inverted edges and count 0.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    int count = 0;
};

// Only pixels unequal to kBackground count, so a painted pixel equal to it would be missed;
// NumberedSurface values never are.
Box Painted(const CSurface& s)
{
    Box b;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (PixelAt(s, x, y) == kBackground) continue;
            b.left = std::min(b.left, x);
            b.top = std::min(b.top, y);
            b.right = std::max(b.right, x + 1);
            b.bottom = std::max(b.bottom, y + 1);
            ++b.count;
        }
    }
    return b;
}

TEST(SurfaceRotate, TurnsInWholeQuarterStepsExactly)
{
    // Source pixel (i, j) of a 4 x 2 sprite drawn at (10, 10) about its centre.
    struct Case {
        int angle;
        int (*x)(int i, int j);
        int (*y)(int i, int j);
    };
    // At 128, source (i, j) goes to (11 + j, 12 - i): (0, 0) lands at (11, 12) and (3, 1) at (12,
    // 9), so the 4 x 2 sprite becomes 2 wide and 4 tall. Angle 512 is a full turn and matches 0,
    // and -128 turns the other way.
    const Case cases[] = {
        {0, [](int i, int) { return 10 + i; }, [](int, int j) { return 10 + j; }},
        {512, [](int i, int) { return 10 + i; }, [](int, int j) { return 10 + j; }},
        {128, [](int, int j) { return 11 + j; }, [](int i, int) { return 12 - i; }},
        {256, [](int i, int) { return 13 - i; }, [](int, int j) { return 11 - j; }},
        {-128, [](int, int j) { return 12 - j; }, [](int i, int) { return 9 + i; }},
    };
    CSurface src = NumberedSurface(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        CSurface dst = MakeSurface(24, 24, kBackground);
        EXPECT_EQ(dst.RotateBlit(&src, nullptr, 10, 10, c.angle, 65536, 4), 0);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(dst, c.x(i, j), c.y(i, j)), PixelAt(src, i, j)) << i << "," << j;
        // Exactly 8 painted pixels means no source pixel is drawn twice and none spills beside the
        // turned sprite.
        EXPECT_EQ(Painted(dst).count, 8);
    }
}

TEST(SurfaceRotate, UnturnedSpriteIsAnExactKeyedCopy)
{
    CSurface src = NumberedSurface(7, 5);
    // Both Blit and RotateBlit skip this pixel, so the comparison also covers the key.
    src.Row(2)[3] = 0xFFFFFF; // the key
    CSurface rotated = MakeSurface(20, 20, kBackground), copied = MakeSurface(20, 20, kBackground);
    rotated.RotateBlit(&src, nullptr, 6, 4, 0, 65536, 4);
    copied.Blit(&src, 6, 4);
    EXPECT_EQ(ReadPixels(rotated), ReadPixels(copied));

    const HzRect piece{2, 1, 6, 4};
    CSurface pieceRotated = MakeSurface(20, 20, kBackground), pieceCopied = MakeSurface(20, 20, kBackground);
    // With a source piece and anchor 0 at angle 0, the piece's top-left corner lands at (3, 3),
    // just as with Blit.
    pieceRotated.RotateBlit(&src, &piece, 3, 3, 0, 65536, 0);
    pieceCopied.Blit(&src, 3, 3, &piece);
    EXPECT_EQ(ReadPixels(pieceRotated), ReadPixels(pieceCopied));
}

TEST(SurfaceRotate, AnchorChoosesThePivot)
{
    struct Case {
        int anchor;
        Box want;
    };
    // Each anchor paints the same 2 x 4 block of 8 pixels and only its place changes; anchor 0,
    // for example, covers columns 10 and 11 and rows 6 to 9.
    const Case cases[] = {
        {0, {10, 6, 12, 10, 8}}, {1, {14, 10, 16, 14, 8}}, {2, {8, 8, 10, 12, 8}},
        {3, {12, 12, 14, 16, 8}}, {4, {11, 9, 13, 13, 8}},
    };
    CSurface src = NumberedSurface(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        CSurface dst = MakeSurface(24, 24, kBackground);
        dst.RotateBlit(&src, nullptr, 10, 10, 128, 65536, c.anchor);
        const Box b = Painted(dst);
        EXPECT_EQ(b.left, c.want.left);
        EXPECT_EQ(b.top, c.want.top);
        EXPECT_EQ(b.right, c.want.right);
        EXPECT_EQ(b.bottom, c.want.bottom);
        EXPECT_EQ(b.count, c.want.count);
    }
    CSurface dst = MakeSurface(4, 4, kBackground);
    EXPECT_EQ(dst.RotateBlit(&src, nullptr, 0, 0, 0, 65536, 5), -2);
}

TEST(SurfaceRotate, ScaleSetsTheCoveredSize)
{
    CSurface src = NumberedSurface(8, 4);
    CSurface dst = MakeSurface(40, 40, kBackground);
    // 131072 is twice 65536, so the 8 x 4 source covers 16 x 8 from (5, 5): right edge 21, bottom
    // edge 13 and 128 pixels, with the source corners at the covered corners.
    dst.RotateBlit(&src, nullptr, 5, 5, 0, 131072, 1);
    const Box b = Painted(dst);
    EXPECT_EQ(b.left, 5);
    EXPECT_EQ(b.top, 5);
    EXPECT_EQ(b.right, 21);
    EXPECT_EQ(b.bottom, 13);
    EXPECT_EQ(b.count, 16 * 8);
    EXPECT_EQ(PixelAt(dst, 5, 5), PixelAt(src, 0, 0));
    EXPECT_EQ(PixelAt(dst, 20, 12), PixelAt(src, 7, 3));
}

// Drawing near the destination's edges must clip without changing what the
// visible part shows: compare with the same drawing on a large canvas.
TEST(SurfaceRotate, ClipsAtEveryEdgeLikeALargerCanvas)
{
    CSurface src = NumberedSurface(12, 9);
    const int positions[][2] = {{-6, 2}, {2, -6}, {9, 3}, {3, 9}, {-20, -20}, {30, 30}, {-4, -4}, {10, 10}};
    // The clip is in destination coordinates with exclusive right and bottom edges. Angle 37 and
    // scale 90000 are neither a quarter turn nor unit scale.
    const HzRect clip{1, 2, 11, 9};
    for (const auto& p : positions) {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
        CSurface small = MakeSurface(12, 12, kBackground), large = MakeSurface(72, 72, kBackground);
        small.RotateBlit(&src, nullptr, p[0], p[1], 37, 90000, 4, &clip);
        // The same sprite drawn 30 pixels further in, so the compared window, 30 to 41 on each
        // axis, lies well inside the 72 x 72 canvas.
        large.RotateBlit(&src, nullptr, p[0] + 30, p[1] + 30, 37, 90000, 4);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                const uint32_t want = inClip ? PixelAt(large, x + 30, y + 30) : kBackground;
                // ASSERT stops at the first wrong pixel of a position rather than reporting all
                // 144.
                ASSERT_EQ(PixelAt(small, x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceRotate, ExtremeArgumentsDrawNothingOutside)
{
    CSurface src = NumberedSurface(6, 6);
    CSurface dst = MakeSurface(8, 8, kBackground);
    // In turn: a position near the int limits, angle and scale at the limit, a negative scale, and
    // a source piece lying past the 6 x 6 source; each call must return 0.
    EXPECT_EQ(dst.RotateBlit(&src, nullptr, 0x7FFFFFF0, -0x7FFFFFF0, 77, 65536, 4), 0);
    EXPECT_EQ(dst.RotateBlit(&src, nullptr, 4, 4, 0x7FFFFFFF, 0x7FFFFFFF, 4), 0);
    EXPECT_EQ(dst.RotateBlit(&src, nullptr, 4, 4, 100, -65536, 4), 0);
    const HzRect outside{10, 10, 20, 20};
    EXPECT_EQ(dst.RotateBlit(&src, &outside, 4, 4, 100, 65536, 4), 0);
    EXPECT_GT(Painted(dst).count, 0); // the huge and the mirrored draws still reach the canvas
}

} // namespace
