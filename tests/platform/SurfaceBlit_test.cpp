/*
 * Checks CSurface drawing against hand-built expectations. It covers keyed and opaque copies
 * through every edge, clip rectangles and source rectangles, whole-pixel colour keys, and drawing
 * from or onto an empty surface. It also covers the column and row stepping of zoomed copies, and
 * shows that left, top and right clipping follow the unclipped stepping. ExpectedKeyedCopy models
 * a keyed copy pixel by pixel. ZoomedColumns turns a zoomed one-row copy back into the source
 * column each destination pixel shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/platform/SurfaceTestSupport.h"

namespace {

constexpr uint32_t kBackground = 0x00ABCDEF;

// What a keyed copy must produce, pixel by pixel, with no clipping shortcuts.
PixelRows ExpectedKeyedCopy(const CSurface& dst, const CSurface& src, int x, int y, const HzRect& clip)
{
    // Starts from dst's current pixels. Only pixels inside the clip, inside the source and unequal
    // to the key are replaced.
    PixelRows out = ReadPixels(dst);
    for (int dy = 0; dy < dst.Height(); ++dy) {
        for (int dx = 0; dx < dst.Width(); ++dx) {
            // Maps destination to source: with x = -2, destination column 0 reads source column 2.
            const int sx = dx - x, sy = dy - y;
            // Right and bottom are exclusive, so a clip such as {3, 3, 3, 8} has no columns.
            const bool inClip = dx >= clip.left && dx < clip.right && dy >= clip.top && dy < clip.bottom;
            if (!inClip || sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
            if (PixelAt(src, sx, sy) != src.ColorKey()) out[dy][dx] = PixelAt(src, sx, sy);
        }
    }
    return out;
}

struct Placement {
    const char* name;
    int x, y;
};

TEST(SurfaceBlit, KeyedCopyClipsAtEveryEdge)
{
    // A 4 × 4 source on an 8 × 8 destination: fully inside, over each edge and corner, and wholly
    // outside, starting at column 8 or ending before column 0.
    const Placement cases[] = {
        {"inside", 2, 3},      {"left", -2, 1},       {"top", 1, -3},         {"right", 6, 2},
        {"bottom", 3, 6},      {"top-left", -3, -3},  {"bottom-right", 7, 7}, {"outside right", 8, 0},
        {"outside left", -4, 0}, {"outside below", 0, 8}, {"outside above", 0, -4},
    };
    CSurface src = NumberedSurface(4, 4);
    src.Row(1)[1] = 0xFFFFFF; // transparent hole
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        CSurface dst = MakeSurface(8, 8, kBackground);
        const PixelRows expected = ExpectedKeyedCopy(dst, src, c.x, c.y, {0, 0, 8, 8});
        // Blit returns 0 even when nothing lands on the destination.
        EXPECT_EQ(dst.Blit(&src, c.x, c.y), 0);
        EXPECT_EQ(ReadPixels(dst), expected);
    }
}

TEST(SurfaceBlit, ClipRectangleLimitsTheCopy)
{
    CSurface src = NumberedSurface(5, 5);
    // One clip inside, one reaching far past the top-left, one past the bottom-right, and one with
    // left equal to right, which must draw nothing.
    const HzRect clips[] = {{2, 2, 6, 5}, {-10, -10, 3, 3}, {4, 4, 20, 20}, {3, 3, 3, 8}};
    for (const HzRect& clip : clips) {
        SCOPED_TRACE(testing::Message() << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom);
        CSurface dst = MakeSurface(8, 8, kBackground);
        const PixelRows expected = ExpectedKeyedCopy(dst, src, 1, 1, clip);
        dst.Blit(&src, 1, 1, nullptr, nullptr, &clip);
        EXPECT_EQ(ReadPixels(dst), expected);
    }
}

TEST(SurfaceBlit, SpriteAtMinusFiveShowsColumnFiveAtZero)
{
    CSurface src = NumberedSurface(8, 1);
    CSurface dst = MakeSurface(4, 1, kBackground);
    // At x = -5, source columns 5, 6 and 7 land on 0, 1 and 2. Column 3 keeps the background
    // because the 8-wide source has ended.
    dst.Blit(&src, -5, 0);
    EXPECT_EQ(ReadPixels(dst), (PixelRows{{PixelAt(src, 5, 0), PixelAt(src, 6, 0), PixelAt(src, 7, 0), kBackground}}));
}

TEST(SurfaceBlit, SourceRectanglePicksThePiece)
{
    CSurface src = NumberedSurface(6, 6);
    CSurface dst = MakeSurface(4, 4, kBackground);
    // Source columns 2 and 3 and rows 3 and 4, since right and bottom are exclusive. The 2 × 2
    // piece lands on (1,1) to (2,2).
    const HzRect piece{2, 3, 4, 5};
    dst.BlitOpaque(&src, 1, 1, &piece);
    EXPECT_EQ(PixelAt(dst, 1, 1), PixelAt(src, 2, 3));
    EXPECT_EQ(PixelAt(dst, 2, 2), PixelAt(src, 3, 4));
    EXPECT_EQ(PixelAt(dst, 3, 3), kBackground);
    EXPECT_EQ(PixelAt(dst, 0, 0), kBackground);
}

TEST(SurfaceBlit, SourceRectangleBeyondTheSourceDrawsOnlyRealPixels)
{
    CSurface src = NumberedSurface(4, 4);
    CSurface dst = MakeSurface(10, 10, kBackground);
    // Reaches 2 pixels left of and 1 above the source, so source pixel (0,0) belongs at
    // destination (2,1); the model is a plain copy at that position.
    const HzRect wide{-2, -1, 9, 7};
    dst.BlitOpaque(&src, 0, 0, &wide);
    const PixelRows expected = ExpectedKeyedCopy(MakeSurface(10, 10, kBackground), src, 2, 1, {0, 0, 10, 10});
    EXPECT_EQ(ReadPixels(dst), expected);

    // Zoomed, an oversized source rectangle must not read outside either.
    CSurface zoomed = MakeSurface(10, 10, kBackground);
    const HzSize size{10, 10};
    // The zoomed calls are only checked to return 0: once for a rectangle partly past the source,
    // and once for one wholly outside it.
    EXPECT_EQ(zoomed.Blit(&src, 0, 0, &wide, &size), 0);
    const HzRect nowhere{50, 50, 60, 60};
    EXPECT_EQ(zoomed.Blit(&src, 0, 0, &nowhere, &size), 0);
}

TEST(SurfaceBlit, ColourKeyComparesTheWholePixel)
{
    // The second pixel has the key's colour bytes with top byte 0x01, so a whole-pixel compare
    // draws it.
    CSurface src = MakeSurface({{0x00FF00FF, 0x01FF00FF, 0xFF00FF00, 0x0000FF00}});
    src.SetColorKey(0xFF, 0x00, 0xFF);
    CSurface dst = MakeSurface(4, 1, kBackground);
    dst.Blit(&src, 0, 0);
    EXPECT_EQ(ReadPixels(dst), (PixelRows{{kBackground, 0x01FF00FF, 0xFF00FF00, 0x0000FF00}}));

    // A key taken from a pixel loses the pixel's top byte.
    ASSERT_EQ(src.SetColorKeyFromPixel(2, 0), 0);
    // Pixel (2,0) is 0xFF00FF00, and its top byte is dropped. The key becomes 0x0000FF00, so the
    // last pixel turns transparent while 0xFF00FF00 itself is drawn.
    EXPECT_EQ(src.ColorKey(), 0x0000FF00u);
    CSurface again = MakeSurface(4, 1, kBackground);
    again.Blit(&src, 0, 0);
    EXPECT_EQ(ReadPixels(again), (PixelRows{{0x00FF00FF, 0x01FF00FF, 0xFF00FF00, kBackground}}));
    // Coordinates outside the 4 × 1 source return 1.
    EXPECT_EQ(src.SetColorKeyFromPixel(4, 0), 1);
    EXPECT_EQ(src.SetColorKeyFromPixel(0, -1), 1);
}

TEST(SurfaceBlit, EmptySurfacesDrawNothing)
{
    CSurface empty;
    CSurface dst = MakeSurface(3, 3, kBackground);
    const PixelRows before = ReadPixels(dst);
    EXPECT_EQ(dst.Blit(&empty, 0, 0), 0);
    EXPECT_EQ(dst.Draw(nullptr, 0, 0), 0);
    EXPECT_EQ(dst.BlitAlphaMix(&empty, 0, 0, 0, 0xFFFFFF), 0);
    EXPECT_EQ(dst.RotateBlit(&empty, nullptr, 0, 0, 10, 65536, 4), 0);
    EXPECT_EQ(ReadPixels(dst), before);

    CSurface src = NumberedSurface(2, 2);
    EXPECT_EQ(empty.Blit(&src, 0, 0), 0);
    EXPECT_EQ(empty.BlitOpaque(&src, 0, 0, nullptr, nullptr, nullptr), 0);
    // Start at -1 so the checks show GetSize wrote both values.
    int w = -1, h = -1;
    empty.GetSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(empty.Pixels(), nullptr);
}

// Source columns a zoomed one-row copy shows, read back through the pixel numbers.
std::vector<int> ZoomedColumns(int srcWidth, int dstWidth, int x, int canvas)
{
    // In the one-row numbered source, the pixel at column c reads 0x100000 + c, as the subtraction
    // below relies on.
    CSurface src = NumberedSurface(srcWidth, 1);
    CSurface dst = MakeSurface(canvas, 1, kBackground);
    const HzSize size{dstWidth, 1};
    dst.Blit(&src, x, 0, nullptr, &size);
    std::vector<int> columns;
    for (int i = 0; i < canvas; ++i) {
        const uint32_t p = PixelAt(dst, i, 0);
        // Background maps to -1, and any other pixel back to its source column.
        columns.push_back(p == kBackground ? -1 : static_cast<int>(p - 0x100000u));
    }
    return columns;
}

TEST(SurfaceZoom, StepsSourceColumnsWithTheErrorTerm)
{
    // Doubling 2 columns gives 0, 0, 0, 1 rather than 0, 0, 1, 1; halving 4 columns gives 0 and 2.
    EXPECT_EQ(ZoomedColumns(2, 4, 0, 4), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(ZoomedColumns(4, 2, 0, 2), (std::vector<int>{0, 2}));

    // For 320 to 640, the same stepping shows column 0 three times, the last column once and the
    // rest, such as 160, twice, in order and with no gaps.
    const std::vector<int> doubled = ZoomedColumns(320, 640, 0, 640);
    std::map<int, int> shown;
    for (int c : doubled) ++shown[c];
    EXPECT_EQ(shown[0], 3);
    EXPECT_EQ(shown[319], 1);
    EXPECT_EQ(shown[160], 2);
    EXPECT_EQ(shown.count(-1), 0u);
    EXPECT_TRUE(std::is_sorted(doubled.begin(), doubled.end()));
}

TEST(SurfaceZoom, RowsStepLikeColumns)
{
    CSurface src = NumberedSurface(1, 2);
    CSurface dst = MakeSurface(1, 4, kBackground);
    const HzSize size{1, 4};
    dst.Blit(&src, 0, 0, nullptr, &size);
    const uint32_t top = PixelAt(src, 0, 0), bottom = PixelAt(src, 0, 1);
    // Rows follow the same pattern as columns: 2 rows zoomed to 4 give the top row three times,
    // then the bottom.
    EXPECT_EQ(ReadPixels(dst), (PixelRows{{top}, {top}, {top}, {bottom}}));
}

// A zoom clipped by k pixels at the left or top edge must show exactly what
// the unclipped zoom shows from its k-th pixel on, for every k.
TEST(SurfaceZoom, ClippedStartMatchesSteppingFromTheEdge)
{
    struct Case {
        int src, dst;
    };
    // Scales up and down, with ratios that do and do not divide evenly.
    const Case cases[] = {{2, 4}, {4, 2}, {4, 8}, {3, 7}, {7, 3}, {320, 640}, {10, 3}, {5, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.src << " -> " << c.dst);
        const std::vector<int> full = ZoomedColumns(c.src, c.dst, 0, c.dst);
        for (int k = 1; k < c.dst; ++k) {
            // Drawn at -k on a canvas k pixels narrower, so every remaining zoomed pixel is in
            // view.
            const std::vector<int> clipped = ZoomedColumns(c.src, c.dst, -k, c.dst - k);
            ASSERT_EQ(clipped, std::vector<int>(full.begin() + k, full.end())) << "left clip " << k;
        }
        // Right clipping only shortens the run.
        const std::vector<int> shortened = ZoomedColumns(c.src, c.dst, 0, c.dst / 2 + 1);
        // For example, 3 to 7 gives a 4-wide canvas that must show the first 4 of the full 7
        // columns.
        EXPECT_EQ(shortened, std::vector<int>(full.begin(), full.begin() + c.dst / 2 + 1));
    }
}

TEST(SurfaceZoom, TopAndBottomClipFollowTheRowStepping)
{
    CSurface src = NumberedSurface(2, 5);
    // 2 × 5 zoomed to 3 × 11. Each clipped copy is drawn at -k on a canvas 6 rows high.
    const HzSize size{3, 11};
    CSurface full = MakeSurface(3, 11, kBackground);
    full.BlitOpaque(&src, 0, 0, nullptr, &size);
    for (int k = 1; k < 11; ++k) {
        CSurface clipped = MakeSurface(3, 6, kBackground);
        clipped.BlitOpaque(&src, 0, -k, nullptr, &size);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Rows past the 11 zoomed rows keep the background, e.g. k = 8 with y = 3.
                const uint32_t want = k + y < 11 ? PixelAt(full, x, k + y) : kBackground;
                ASSERT_EQ(PixelAt(clipped, x, y), want) << "k " << k << " at " << x << "," << y;
            }
        }
    }
}

TEST(SurfaceZoom, ZeroOrNegativeSizeDrawsNothingAndEqualSizeIsPlainCopy)
{
    CSurface src = NumberedSurface(3, 3);
    CSurface dst = MakeSurface(6, 6, kBackground);
    const PixelRows before = ReadPixels(dst);
    // Zero width, zero height and negative width each return 0 and leave the destination as it
    // was.
    for (const HzSize size : {HzSize{0, 3}, HzSize{3, 0}, HzSize{-2, 4}}) {
        EXPECT_EQ(dst.Blit(&src, 0, 0, nullptr, &size), 0);
        EXPECT_EQ(ReadPixels(dst), before);
    }
    const HzSize same{3, 3};
    // With the size equal to the source's, the result must equal an unzoomed keyed copy at (1,2).
    dst.Blit(&src, 1, 2, nullptr, &same);
    EXPECT_EQ(ReadPixels(dst), ExpectedKeyedCopy(MakeSurface(6, 6, kBackground), src, 1, 2, {0, 0, 6, 6}));
}

TEST(SurfaceZoom, KeyedZoomKeepsTransparentPixels)
{
    CSurface src = MakeSurface({{0x00000011, 0x00000000}});
    CSurface dst = MakeSurface(4, 1, kBackground);
    const HzSize size{4, 1};
    dst.Blit(&src, 0, 0, nullptr, &size); // key 0 by default
    // By the doubling pattern the columns are 0, 0, 0, 1. The first three show 0x11; the last is
    // the key 0 and leaves the background.
    EXPECT_EQ(ReadPixels(dst), (PixelRows{{0x11, 0x11, 0x11, kBackground}}));
}

} // namespace
