/*
 * Pins down the per-pixel arithmetic of CSurface's mixing, blending, brightness and alpha methods
 * on one- and two-pixel surfaces, each case with a hand-worked expected pixel. Most mixes weight
 * each channel as value * factor / 256 and truncate each term before adding, so results often fall
 * one short of an exact copy. The cases also fix when the top byte is cleared or kept, when a
 * channel saturates or spills into its neighbour, and what a size mismatch or a null source
 * returns. The SurfaceDraw tests then check that Draw, BlendDraw and DrawAnchored route to these
 * operations and place the source correctly.
 */
#include <gtest/gtest.h>

#include "tests/platform/SurfaceTestSupport.h"

namespace {

// Key that none of the table pixels uses, so every source pixel is drawn.
constexpr int kUnusedKey = 0x12;

// Builds a 1 x 1 surface, and alpha marks it as an alpha surface. The key is set after MarkLoaded
// because MarkLoaded can take the key from pixel (0, 0), as the Draw tests show, and a lone pixel
// would then be its own key.
CSurface OnePixel(uint32_t pixel, bool alpha = false)
{
    CSurface s = MakeSurface({{pixel}});
    if (alpha) s.MarkLoaded(true);
    s.SetColorKey(kUnusedKey, kUnusedKey, kUnusedKey);
    return s;
}

// dstFactor and srcFactor hold one weight per channel, packed as 0xRRGGBB and each out of 256; the
// BlitAlpha cases leave them at zero.
struct MixCase {
    const char* name;
    uint32_t src, dst, dstFactor, srcFactor, want;
};

TEST(SurfacePixelMath, BlitMixTruncatesEachTermAndSaturates)
{
    // Half and half, red channel: 0x20 * 0x80 / 256 = 16 plus 0xFF * 0x7F / 256 = 126 gives 142 =
    // 0x8E. In the saturating case 200 * 255 / 256 = 199 twice is 398, held at 255. The last case
    // shows that the result's top byte is zero whatever either input holds.
    const MixCase cases[] = {
        {"half and half", 0x00FF8040, 0x00204080, 0x808080, 0x7F7F7F, 0x008E5F5F},
        {"saturates", 0x00C8C8C8, 0x00C8C8C8, 0xFFFFFF, 0xFFFFFF, 0x00FFFFFF},
        {"per channel", 0x00646464, 0x00000000, 0x000000, 0x0080FF, 0x00003263},
        {"top byte cleared", 0xAA102030, 0xBB000000, 0x000000, 0xFFFFFF, 0x000F1F2F},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSurface src = OnePixel(c.src);
        // The keyed and opaque variants must agree here because no pixel equals the key set by
        // OnePixel.
        CSurface keyed = OnePixel(c.dst), opaque = OnePixel(c.dst);
        EXPECT_EQ(keyed.BlitMix(&src, 0, 0, c.dstFactor, c.srcFactor), 0);
        EXPECT_EQ(PixelAt(keyed, 0, 0), c.want);
        EXPECT_EQ(opaque.BlitMixOpaque(&src, 0, 0, c.dstFactor, c.srcFactor), 0);
        EXPECT_EQ(PixelAt(opaque, 0, 0), c.want);
    }
}

TEST(SurfacePixelMath, KeyedMixSkipsKeyPixelsButOpaqueMixDoesNot)
{
    CSurface src = MakeSurface({{0x00000000}}); // equals the default key 0
    CSurface keyed = OnePixel(0x00808080), opaque = OnePixel(0x00808080);
    // The keyed mix skips a source pixel equal to the key and leaves 0x80; the opaque mix uses it
    // and gives 0x80 * 0x80 / 256 = 0x40 plus 0.
    keyed.BlitMix(&src, 0, 0, 0x808080, 0x808080);
    opaque.BlitMixOpaque(&src, 0, 0, 0x808080, 0x808080);
    EXPECT_EQ(PixelAt(keyed, 0, 0), 0x00808080u);
    EXPECT_EQ(PixelAt(opaque, 0, 0), 0x00404040u);
}

struct BlendCase {
    int alpha;
    uint32_t src, dst, want;
};

TEST(SurfacePixelMath, BlendBlitUsesAlphaAndItsComplement)
{
    // Each channel is src * alpha / 256 plus dst * (255 - alpha) / 256, each term truncated, so at
    // alpha 1 white over black gives 255 / 256 = 0. Alpha 0 leaves even the destination's top byte
    // as it was, so nothing is written.
    const BlendCase cases[] = {
        {255, 0x00C86432, 0x00FFFFFF, 0x00C76331}, // not a copy: 200 * 255 / 256 = 199
        {128, 0x00C8C8C8, 0x00646464, 0x00959595}, // 100 + 49
        {1, 0x00FFFFFF, 0x00000000, 0x00000000},
        {0, 0x00FFFFFF, 0xAA102030, 0xAA102030},   // invisible: destination untouched
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.alpha);
        CSurface src = OnePixel(c.src);
        CSurface dst = OnePixel(c.dst);
        dst.BlendBlit(&src, 0, 0, c.alpha);
        EXPECT_EQ(PixelAt(dst, 0, 0), c.want);
    }
    // The opaque variant mixes with the same weights.
    CSurface src = OnePixel(0x00C86432), dst = OnePixel(0x00FFFFFF);
    dst.BlendBlitOpaque(&src, 0, 0, 255);
    EXPECT_EQ(PixelAt(dst, 0, 0), 0x00C76331u);
}

TEST(SurfacePixelMath, BlitAlphaWeighsBySourceAlpha)
{
    // The weights are as in BlendBlit, but alpha comes from the source's top byte. 0xFF gives an
    // exact copy, and 0x00 gives the destination's colour with its top byte cleared. Half alpha,
    // red: 200 * 128 / 256 = 100 plus 16 * 127 / 256 = 7 gives 107 = 0x6B. Almost clear: 0 plus
    // 255 * 254 / 256 = 253.
    const MixCase cases[] = {
        {"opaque copies exactly", 0xFFC86432, 0x00102030, 0, 0, 0x00C86432},
        {"clear keeps destination colour", 0x00C86432, 0xAA102030, 0, 0, 0x00102030},
        {"half", 0x80C86432, 0x00102030, 0, 0, 0x006B4130},
        {"almost clear", 0x01FFFFFF, 0x00FFFFFF, 0, 0, 0x00FDFDFD},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSurface src = OnePixel(c.src, true);
        CSurface dst = OnePixel(c.dst);
        EXPECT_EQ(dst.BlitAlpha(&src, 0, 0), 0);
        EXPECT_EQ(PixelAt(dst, 0, 0), c.want);
    }
}

TEST(SurfacePixelMath, BlitAlphaMixScalesTheFactorsBySourceAlpha)
{
    // At full source alpha the factors apply as given (red: 200 * 127 / 256 = 99 plus 16 * 128 /
    // 256 = 8 gives 0x6B). At zero alpha the source drops out and the destination is weighted by
    // 255 whatever dstFactor says, so 16 becomes 16 * 255 / 256 = 15. Per channel: red 100 * 255 /
    // 256 = 99, green 200 * 255 / 256 = 199, blue zero.
    const MixCase cases[] = {
        {"opaque, factors as given", 0xFFC86432, 0x00102030, 0x808080, 0x7F7F7F, 0x006B4130},
        {"clear, destination dims", 0x00C86432, 0x00102030, 0x808080, 0x7F7F7F, 0x000F1F2F},
        {"half over white", 0x80FFFFFF, 0x00FFFFFF, 0x000000, 0xFFFFFF, 0x00FDFDFD},
        {"per channel", 0xFF646464, 0x00C8C8C8, 0x00FF00, 0xFF0000, 0x0063C700},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSurface src = OnePixel(c.src, true);
        CSurface dst = OnePixel(c.dst);
        EXPECT_EQ(dst.BlitAlphaMix(&src, 0, 0, c.dstFactor, c.srcFactor), 0);
        EXPECT_EQ(PixelAt(dst, 0, 0), c.want);
    }
    // AlphaFade is the same mix with 0xFFFFFF - RGB(a) and RGB(a).
    CSurface src = OnePixel(0xFFC86432, true), faded = OnePixel(0x00102030), mixed = OnePixel(0x00102030);
    // 100 gives the factors 155 = 0x9B and 100 = 0x64 in every channel.
    faded.AlphaFade(&src, 0, 0, 100);
    mixed.BlitAlphaMix(&src, 0, 0, 0x9B9B9B, 0x646464);
    EXPECT_EQ(PixelAt(faded, 0, 0), PixelAt(mixed, 0, 0));
}

TEST(SurfacePixelMath, BrightnessScalesChannelsAndCarriesOverflow)
{
    struct Case {
        int factor;
        uint32_t pixel, want;
    };
    // Factor 256 is unity and 128 halves (200 becomes 100 = 0x64). Channels are not clamped: at
    // 512, green 0x80 becomes 0x100 and carries 1 into red, and blue carries into green the same
    // way, giving 0x010100. The top byte is cleared in every case.
    const Case cases[] = {
        {128, 0xFFC86432, 0x00643219}, {256, 0x7F102030, 0x00102030}, {512, 0x00008080, 0x00010100},
        {0, 0x00FFFFFF, 0x00000000},   {128, 0x00FFFFFF, 0x007F7F7F},
    };
    CSurface s = OnePixel(0); // one surface: the table must follow each new factor
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // Writing through Row resets the pixel, so each case starts from its own value.
        s.Row(0)[0] = c.pixel;
        EXPECT_EQ(s.Brightness(c.factor), 0);
        EXPECT_EQ(PixelAt(s, 0, 0), c.want);
    }
}

TEST(SurfacePixelMath, ScaleAlphaChangesOnlyTheTopByte)
{
    struct Case {
        int factor;
        uint32_t pixel, want;
    };
    // Only the top byte is scaled: 0xFF * 128 / 256 = 0x7F. At 512, 0x90 becomes 0x120 and only
    // 0x20 is kept, while the colour bytes are untouched.
    const Case cases[] = {
        {128, 0xFF102030, 0x7F102030}, {256, 0xAB102030, 0xAB102030},
        {512, 0x90102030, 0x20102030}, {0, 0xFF102030, 0x00102030},
    };
    CSurface s = OnePixel(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        s.Row(0)[0] = c.pixel;
        EXPECT_EQ(s.ScaleAlpha(c.factor), 0);
        EXPECT_EQ(PixelAt(s, 0, 0), c.want);
    }
}

TEST(SurfacePixelMath, CopyScaledAlphaTakesSourceColourAndScaledAlpha)
{
    CSurface src = MakeSurface({{0xFF102030, 0x80405060}});
    CSurface dst = MakeSurface({{0x11AABBCC, 0x22AABBCC}});
    // The colour bytes come from the source, and the alpha is the source's scaled by 128 / 256
    // (0x80 becomes 0x40); the destination's own pixels play no part.
    EXPECT_EQ(dst.CopyScaledAlpha(&src, 128), 0);
    EXPECT_EQ(ReadPixels(dst), (PixelRows{{0x7F102030, 0x40405060}}));

    CSurface other = MakeSurface(3, 1, 0);
    // A destination whose size differs from the source (3 x 1 against 2 x 1) and a null source
    // both return 1.
    EXPECT_EQ(other.CopyScaledAlpha(&src, 128), 1);
    EXPECT_EQ(dst.CopyScaledAlpha(nullptr, 128), 1);
}

TEST(SurfacePixelMath, MakeAlphaFromBlueRampsBetweenLowAndHigh)
{
    struct Case {
        int low, high, alphaLow, alphaHigh;
        uint32_t blue, wantAlpha;
    };
    // Between low and high the alpha runs linearly: blue 51 gives (51 - 50) * 200 / 100 = 2, and
    // blue 149 gives 198. At or below low it is alphaLow, and at or above high it is alphaHigh. A
    // falling ramp works too: 255 down to 0 over 0 to 255 gives 254 at blue 1.
    const Case cases[] = {
        {50, 150, 0, 200, 0, 0},    {50, 150, 0, 200, 50, 0},    {50, 150, 0, 200, 51, 2},
        {50, 150, 0, 200, 100, 100}, {50, 150, 0, 200, 149, 198}, {50, 150, 0, 200, 150, 200},
        {50, 150, 0, 200, 255, 200}, {0, 255, 255, 0, 1, 254},     {0, 255, 255, 0, 128, 127},
        {100, 100, 10, 20, 100, 10}, {100, 100, 10, 20, 101, 20},  // no ramp when low == high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " blue " << c.blue);
        // Red and green hold nonzero bytes, so only blue can drive the result.
        CSurface src = OnePixel(0x00ABCD00 | c.blue);
        CSurface dst = OnePixel(0x99112233);
        EXPECT_EQ(dst.MakeAlphaFromBlue(&src, c.low, c.high, c.alphaLow, c.alphaHigh), 0);
        // The destination keeps its colour bytes; only its top byte is replaced.
        EXPECT_EQ(PixelAt(dst, 0, 0), (c.wantAlpha << 24) | 0x112233u);
    }
    CSurface wide = MakeSurface(2, 1, 0);
    CSurface src = OnePixel(0);
    // The widths 2 and 1 differ, so the call returns 1.
    EXPECT_EQ(wide.MakeAlphaFromBlue(&src, 0, 255, 0, 255), 1);
}

TEST(SurfacePixelMath, GetPixelAlphaFollowsAlphaFlagAndKey)
{
    // For an alpha surface the top byte is the answer; (2, 0) lies past the 2-pixel row and gives
    // 0.
    CSurface alpha = MakeSurface({{0x80123456, 0x00FFFFFF}});
    alpha.MarkLoaded(true);
    EXPECT_TRUE(alpha.IsAlpha());
    EXPECT_EQ(alpha.GetPixelAlpha(0, 0), 0x80);
    EXPECT_EQ(alpha.GetPixelAlpha(1, 0), 0);
    EXPECT_EQ(alpha.GetPixelAlpha(2, 0), 0);

    CSurface keyed = MakeSurface({{0x00FF00FF, 0x01FF00FF, 0x00102030}});
    // The key is compared with the whole pixel: 0x01FF00FF differs from the key only in its top
    // byte, yet it counts as opaque (255). Coordinates outside the 3 x 1 surface on any side give
    // 0.
    keyed.SetColorKey(255, 0, 255);
    struct Case {
        int x, y, want;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 255}, {2, 0, 255}, {-1, 0, 0}, {3, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Case& c : cases) EXPECT_EQ(keyed.GetPixelAlpha(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(SurfaceDraw, DrawPicksAlphaOrKeyedCopy)
{
    CSurface alpha = MakeSurface({{0x80C86432, 0x00000000}});
    alpha.MarkLoaded(true); // key from (0, 0): unused by the alpha route
    CSurface dst = MakeSurface({{0x00102030, 0xAA102030}});
    dst.Draw(&alpha, 0, 0);
    // The alpha route matches BlitAlpha: the half-alpha pixel gives 0x6B4130, and the clear one
    // keeps its colour but loses the 0xAA top byte.
    EXPECT_EQ(ReadPixels(dst), (PixelRows{{0x006B4130, 0x00102030}}));

    CSurface keyed = MakeSurface({{0x00FF00FF, 0x00ABCDEF}});
    keyed.MarkLoaded(false); // the pixel at (0, 0) becomes transparent
    CSurface dst2 = MakeSurface({{0x00111111, 0x00222222}});
    dst2.Draw(&keyed, 0, 0);
    EXPECT_EQ(ReadPixels(dst2), (PixelRows{{0x00111111, 0x00ABCDEF}}));
}

TEST(SurfaceDraw, BlendDrawAlphaLimits)
{
    CSurface src = MakeSurface({{0x00C86432}});
    // The key (0, 0, 1) matches no pixel here, so every case draws the pixel.
    src.SetColorKey(0, 0, 1);
    struct Case {
        int alpha;
        uint32_t want;
    };
    // 256 copies exactly; 128 mixes with 0x7F7F7F / 0x808080; 0 draws nothing.
    const Case cases[] = {{256, 0x00C86432}, {128, 0x00E2B097}, {0, 0x00FFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        CSurface dst = OnePixel(0x00FFFFFF);
        // At 128, red: 200 * 128 / 256 = 100 plus 255 * 127 / 256 = 126 gives 0xE2.
        dst.BlendDraw(&src, 0, 0, c.alpha);
        EXPECT_EQ(PixelAt(dst, 0, 0), c.want);
    }
    CSurface alpha = OnePixel(0xFFC86432, true);
    CSurface viaBlend = OnePixel(0x00102030), viaMix = OnePixel(0x00102030);
    // For an alpha source, BlendDraw at 100 equals BlitAlphaMix with 155 and 100, the same mix
    // AlphaFade uses.
    viaBlend.BlendDraw(&alpha, 0, 0, 100);
    viaMix.BlitAlphaMix(&alpha, 0, 0, 0x9B9B9B, 0x646464);
    EXPECT_EQ(PixelAt(viaBlend, 0, 0), PixelAt(viaMix, 0, 0));
}

TEST(SurfaceDraw, DrawAnchoredMovesBySourceSize)
{
    struct Case {
        int anchor, left, top;
    };
    // With the 4 x 2 source at (10, 10), anchor 0 centres it (top-left at 10 - 2, 10 - 1). Anchor
    // 1 puts its top-left corner at the point, 2 its top-right, 3 its bottom-left and 4 its
    // bottom-right.
    const Case cases[] = {{0, 8, 9}, {1, 10, 10}, {2, 6, 10}, {3, 10, 8}, {4, 6, 8}};
    CSurface src = NumberedSurface(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        CSurface dst = MakeSurface(20, 20, 0x00ABCDEF);
        EXPECT_EQ(dst.DrawAnchored(&src, 10, 10, c.anchor, 256), 0);
        EXPECT_EQ(PixelAt(dst, c.left, c.top), PixelAt(src, 0, 0));
        EXPECT_EQ(PixelAt(dst, c.left + 3, c.top + 1), PixelAt(src, 3, 1));
        // The pixels just left of the top-left corner and just right of the bottom-right corner
        // stay background, so the source is placed without being shifted by one.
        EXPECT_EQ(PixelAt(dst, c.left - 1, c.top), 0x00ABCDEFu);
        EXPECT_EQ(PixelAt(dst, c.left + 4, c.top + 1), 0x00ABCDEFu);
    }
    CSurface dst = MakeSurface(4, 4, 0);
    // Anchor 5 is refused with -2, and a null source with -1.
    EXPECT_EQ(dst.DrawAnchored(&src, 0, 0, 5, 256), -2);
    EXPECT_EQ(dst.DrawAnchored(nullptr, 0, 0, 1, 256), -1);
}

} // namespace
