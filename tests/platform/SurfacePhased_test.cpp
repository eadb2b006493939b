/*
 * Checks MirrorDraw, FlipDraw and NegativeDraw by drawing one 3 x 2 source at (1, 1) on a 5 x 4
 * canvas and comparing the whole canvas with pictures built by Canvas. The first test shows how
 * the phase argument chooses between drawing nothing, the effect or a plain copy. The second shows
 * how the mode argument chooses the per-piece operation and which modes are refused with -2. The
 * third shows that a destination clip limits what each effect writes. Each check starts from a
 * fresh canvas, so no result carries into the next.
 */
#include <gtest/gtest.h>

#include "platform/PhasedDraw.h"
#include "tests/platform/SurfaceTestSupport.h"

namespace {

// Differs from every source pixel (1 to 6) and from their negations, so any pixel still equal to
// it was not written.
constexpr uint32_t kBackground = 0x00ABCDEF;

using PhasedFn = int (*)(ISurface&, const CSurface&, int, int, int, int, int, const HzRect*);

// 3 x 2 source; every expected picture is for drawing it at (1, 1) on 5 x 4.
CSurface Source()
{
    // Six distinct small values, so each expected picture shows where every source pixel landed.
    return MakeSurface({{0x00000001, 0x00000002, 0x00000003}, {0x00000004, 0x00000005, 0x00000006}});
}

// Builds the expected canvas: background everywhere, with inner pasted one column and one row in,
// so inner[0][2] lands at out[1][3]. Canvas({}) is the untouched canvas, and inner may be at most
// 3 rows by 4 columns.
PixelRows Canvas(const PixelRows& inner)
{
    PixelRows out(4, std::vector<uint32_t>(5, kBackground));
    for (size_t y = 0; y < inner.size(); ++y)
        for (size_t x = 0; x < inner[y].size(); ++x) out[y + 1][x + 1] = inner[y][x];
    return out;
}

// kMirrored reverses each row and kFlipped swaps the two rows. kNegated flips the low 24 bits of
// each pixel, so 1 becomes 0xFFFFFE, and leaves the top byte at zero.
const PixelRows kPlain{{1, 2, 3}, {4, 5, 6}};
const PixelRows kMirrored{{3, 2, 1}, {6, 5, 4}};
const PixelRows kFlipped{{4, 5, 6}, {1, 2, 3}};
const PixelRows kNegated{{0xFFFFFE, 0xFFFFFD, 0xFFFFFC}, {0xFFFFFB, 0xFFFFFA, 0xFFFFF9}};

TEST(SurfacePhased, PhaseSelectsNothingEffectOrPlainDraw)
{
    struct Case {
        const char* name;
        PhasedFn draw;
        const PixelRows* effect;
    };
    const Case effects[] = {
        {"mirror", MirrorDraw, &kMirrored}, {"flip", FlipDraw, &kFlipped}, {"negative", NegativeDraw, &kNegated}};
    const CSurface src = Source();
    for (const Case& e : effects) {
        // The phases straddle both ends of the 1 to 255 range: negative and zero, the bounds 1 and
        // 255, a middle value, and 256 and beyond.
        for (int phase : {-3, 0, 1, 128, 255, 256, 1000}) {
            SCOPED_TRACE(testing::Message() << e.name << " phase " << phase);
            CSurface dst = MakeSurface(5, 4, kBackground);
            // Mode 0, alpha 255 and no clip; every phase, including those that draw nothing, is
            // expected to return 0.
            EXPECT_EQ(e.draw(dst, src, 1, 1, phase, 0, 255, nullptr), 0);
            PixelRows want = Canvas({});
            // Below 1 nothing is drawn, 1 to 255 show the effect, and above 255 the unchanged
            // source is drawn, so phase 256 gives kPlain rather than kMirrored.
            if (phase >= 1 && phase <= 255) want = Canvas(*e.effect);
            if (phase > 255) want = Canvas(kPlain);
            EXPECT_EQ(ReadPixels(dst), want);
        }
    }
}

TEST(SurfacePhased, ModeSelectsThePieceOperation)
{
    CSurface src = Source();
    src.SetColorKey(0, 0, 2); // pixel 2 transparent in the keyed modes
    {
        CSurface dst = MakeSurface(5, 4, kBackground);
        // Mode 1 honours the colour key: the mirrored top row is 3, 2, 1, and the keyed 2 in the
        // middle is skipped, so the background shows through.
        MirrorDraw(dst, src, 1, 1, 128, 1, 255);
        EXPECT_EQ(ReadPixels(dst), Canvas({{3, kBackground, 1}, {6, 5, 4}}));
    }
    {
        CSurface dst = MakeSurface(5, 4, 0x00FFFFFF);
        CSurface white = MakeSurface(3, 2, 0x80FFFFFF);
        // Marks white as an alpha surface, so its 0x80 top byte becomes the weight.
        white.MarkLoaded(true);
        FlipDraw(dst, white, 1, 1, 128, 3, 255); // Draw: alpha blend of the pieces
        // As in BlitAlpha, white at alpha 0x80 over white gives 255 * 128 / 256 = 127 plus 255 *
        // 127 / 256 = 126, which is 0xFD, because each term is truncated. The pixel at (0, 0) lies
        // outside the drawn area and keeps its colour.
        EXPECT_EQ(PixelAt(dst, 1, 1), 0x00FDFDFDu);
        EXPECT_EQ(PixelAt(dst, 0, 0), 0x00FFFFFFu);
    }
    {
        CSurface dst = MakeSurface(5, 4, 0);
        CSurface grey = MakeSurface(3, 2, 0xFFC8C8C8);
        FlipDraw(dst, grey, 1, 1, 128, 2, 128); // AlphaBlendBlit with the given alpha
        // 200 * 128 / 256 = 100 = 0x64 over black, which adds nothing; the weight is the given
        // 128, not the source's 0xFF top byte.
        EXPECT_EQ(PixelAt(dst, 1, 1), 0x00646464u);
    }
    CSurface dst = MakeSurface(5, 4, kBackground);
    // Modes 4 and -1 lie outside 0 to 3 and are refused with -2, and the canvas check that follows
    // shows that neither call wrote anything.
    EXPECT_EQ(NegativeDraw(dst, src, 0, 0, 128, 4, 255), -2);
    EXPECT_EQ(MirrorDraw(dst, src, 0, 0, 128, -1, 255), -2);
    EXPECT_EQ(ReadPixels(dst), Canvas({}));
}

TEST(SurfacePhased, ClipLimitsPiecesAndTheNegatedArea)
{
    const CSurface src = Source();
    // The clip is in destination coordinates with exclusive right and bottom edges: columns 2 to 4
    // and rows 0 and 1. The picture covers columns 1 to 3 and rows 1 and 2, so only (2, 1) and (3,
    // 1) remain.
    const HzRect clip{2, 0, 5, 2};
    CSurface negative = MakeSurface(5, 4, kBackground);
    NegativeDraw(negative, src, 1, 1, 128, 0, 255, &clip);
    PixelRows want = Canvas({});
    // Those two take source pixels (1, 0) and (2, 0) negated: 2 becomes 0xFFFFFD and 3 becomes
    // 0xFFFFFC.
    want[1][2] = 0xFFFFFD;
    want[1][3] = 0xFFFFFC;
    EXPECT_EQ(ReadPixels(negative), want);

    CSurface mirror = MakeSurface(5, 4, kBackground);
    MirrorDraw(mirror, src, 1, 1, 128, 0, 255, &clip);
    want = Canvas({});
    // Mirrored, the top row reads 3, 2, 1, so destination columns 2 and 3 get 2 and 1.
    want[1][2] = 2;
    want[1][3] = 1;
    EXPECT_EQ(ReadPixels(mirror), want);
}

} // namespace
