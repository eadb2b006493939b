/*
 * Checks CSurface creation, recreation and release, and that copied handles share one pixel
 * buffer. It also checks the in-place effects Mosaic, Negate, InvertAlpha, Clear, AddColor and
 * SubColor, on whole surfaces and on rectangles clipped to the surface, along with their return
 * codes.
 */
#include <gtest/gtest.h>

#include "tests/platform/SurfaceTestSupport.h"

namespace {

TEST(SurfaceLifetime, CreateClearsAndReleaseEmpties)
{
    CSurface s;
    EXPECT_EQ(s.CreateSurface(0, 5), 1);
    EXPECT_EQ(s.CreateSurface(5, -1), 1);
    EXPECT_EQ(s.CreateSurface(100000, 100000), 1); // beyond what a pixel buffer may hold
    EXPECT_EQ(s.Pixels(), nullptr);

    ASSERT_EQ(s.CreateSurface(3, 2), 0);
    // 12 bytes for 3 pixels means 4 bytes each, and row 1 starts right after row 0.
    EXPECT_EQ(s.Pitch(), 12);
    EXPECT_EQ(ReadPixels(s), (PixelRows{{0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(s.Row(1), s.Pixels() + 3);

    s.Row(0)[0] = 0x00FF0000;
    s.MarkLoaded(true);
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_TRUE(s.IsAlpha());
    // After MarkLoaded(true), the key reads back as the pixel at (0,0).
    EXPECT_EQ(s.ColorKey(), 0x00FF0000u);

    ASSERT_EQ(s.CreateSurface(5, 4), 0); // again, at another size
    int w = 0, h = 0;
    s.GetSize(&w, &h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(PixelAt(s, 4, 3), 0u);

    EXPECT_EQ(s.Release(), 0);
    s.GetSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_FALSE(s.IsAlpha());
    EXPECT_EQ(s.Save("x.bmp", ""), 1);
}

TEST(SurfaceLifetime, CopiesOfAHandleShareThePixels)
{
    CSurface a = MakeSurface(2, 2, 7);
    CSurface b = a;
    b.Row(1)[1] = 9;
    EXPECT_EQ(PixelAt(a, 1, 1), 9u);
    EXPECT_EQ(a.GetType(), 2);
}

TEST(SurfaceEffects, MosaicFillsBlocksFromTheirTopLeft)
{
    CSurface s = MakeSurface({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
    EXPECT_EQ(s.Mosaic(2), 0);
    // Blocks start at each multiple of 2. The fifth column and the third row form partial blocks,
    // each filled from its own top-left pixel.
    EXPECT_EQ(ReadPixels(s), (PixelRows{{1, 1, 3, 3, 5}, {1, 1, 3, 3, 5}, {11, 11, 13, 13, 15}}));

    CSurface part = MakeSurface({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    const HzRect rect{1, 1, 4, 3};
    part.Mosaic(2, &rect);
    // Blocks start at the rectangle's corner (1,1): columns 1 and 2 take 6, column 3 takes 8, and
    // pixels outside the rectangle stay.
    EXPECT_EQ(ReadPixels(part), (PixelRows{{1, 2, 3, 4}, {5, 6, 6, 8}, {9, 6, 6, 8}}));

    EXPECT_EQ(part.Mosaic(0), -2);
    const PixelRows before = ReadPixels(part);
    EXPECT_EQ(part.Mosaic(1000000), 0); // one block over the whole area
    EXPECT_EQ(ReadPixels(part), PixelRows(3, std::vector<uint32_t>(4, before[0][0])));
}

TEST(SurfaceEffects, NegateAndInvertAlphaFlipTheirBytes)
{
    CSurface s = MakeSurface({{0xAA102030, 0x00FFFFFF}, {0x12345678, 0xFF000000}});
    const HzRect right{1, 0, 9, 9};
    s.Negate(&right);
    // Negate flips the low 24 bits and keeps the top byte, here only in column 1 once the
    // rectangle is clipped.
    EXPECT_EQ(ReadPixels(s), (PixelRows{{0xAA102030, 0x00000000}, {0x12345678, 0xFFFFFFFF}}));
    s.InvertAlpha();
    // InvertAlpha flips the top byte: 0xAA becomes 0x55 and 0x12 becomes 0xED.
    EXPECT_EQ(ReadPixels(s), (PixelRows{{0x55102030, 0xFF000000}, {0xED345678, 0x00FFFFFF}}));
    s.Negate();
    EXPECT_EQ(PixelAt(s, 0, 0), 0x55EFDFCFu);
}

TEST(SurfaceEffects, ClearFillsWithZero)
{
    CSurface s = MakeSurface(3, 2, 0xFFFFFFFF);
    const HzRect rect{1, 0, 3, 1};
    EXPECT_EQ(s.Clear(&rect), 0);
    EXPECT_EQ(ReadPixels(s), (PixelRows{{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}}));
    const HzRect outside{-5, -5, 100, 1};
    EXPECT_EQ(s.Clear(&outside), 0);
    EXPECT_EQ(s.Clear(), 0);
    EXPECT_EQ(ReadPixels(s), (PixelRows{{0, 0, 0}, {0, 0, 0}}));
    CSurface empty;
    EXPECT_EQ(empty.Clear(), 1);
}

TEST(SurfaceEffects, AddAndSubColorSaturatePerChannel)
{
    struct Case {
        bool add;
        uint32_t pixel, color, want;
    };
    // RGB puts its first argument in the low byte, yet it acts on the pixel's byte 2: RGB(64, 0,
    // 0) lowers 0xF0 to 0xB0. The top byte is kept, and channels stop at 0xFF and 0.
    const Case cases[] = {
        {true, 0x80F01010, RGB(0, 32, 32), 0x80F03030},
        {true, 0x00F0F0F0, RGB(32, 32, 32), 0x00FFFFFF},
        {false, 0x80F01010, RGB(64, 0, 0), 0x80B01010},
        {false, 0x00102030, RGB(32, 32, 32), 0x00000010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel << (c.add ? " + " : " - ") << c.color);
        CSurface s = MakeSurface({{c.pixel}});
        EXPECT_EQ(c.add ? s.AddColor(c.color) : s.SubColor(c.color), 0);
        EXPECT_EQ(PixelAt(s, 0, 0), c.want);
    }

    CSurface s = MakeSurface(3, 1, 0x00101010);
    const HzRect tail{1, -4, 50, 4};
    s.AddColor(RGB(1, 1, 1), &tail);
    EXPECT_EQ(ReadPixels(s), (PixelRows{{0x00101010, 0x00111111, 0x00111111}}));
    const HzRect backwards{2, 0, 1, 1};
    // A rectangle whose left lies past its right returns 1 for both AddColor and SubColor.
    EXPECT_EQ(s.AddColor(RGB(1, 1, 1), &backwards), 1);
    EXPECT_EQ(s.SubColor(RGB(1, 1, 1), &backwards), 1);
}

} // namespace
