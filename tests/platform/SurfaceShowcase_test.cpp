// Renders one picture of the drawing operations for a person to look at:
// surface_showcase.bmp in the test's working folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/BmpWriter.h"
#include "platform/MarkupPlane.h"
#include "platform/TextPlane.h"
#include "platform/PhasedDraw.h"
#include "tests/platform/SurfaceTestSupport.h"

namespace {

constexpr uint32_t kMagenta = 0x00FF00FF;

// An arrow pointing right on a magenta key, so every turn is easy to read.
CSurface Arrow()
{
    CSurface s = MakeSurface(32, 24, kMagenta);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool shaft = x < 20 && y >= 9 && y < 15;
            const bool head = x >= 20 && std::abs(y - 12) <= (31 - x);
            if (shaft || head) s.Row(y)[x] = x < 4 ? 0x00FFFFFF : 0x00E04020 + static_cast<uint32_t>(x * 4);
        }
    }
    s.MarkLoaded(false);
    return s;
}

// A soft white disc: opaque in the middle, fading to clear at the rim.
CSurface Disc(int size)
{
    CSurface s = MakeSurface(size, size, 0);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            const uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>(255 * (1 - d * d));
            s.Row(y)[x] = a << 24 | 0x00FFF0C0;
        }
    }
    s.MarkLoaded(true);
    return s;
}

// A picture with an unmistakable orientation for the phased effects.
CSurface Panel()
{
    CSurface s = MakeSurface(64, 48, 0x00203060);
    for (int y = 4; y < 44; ++y) s.Row(y)[8] = s.Row(y)[9] = s.Row(y)[10] = 0x00FFE040; // F: stem
    for (int x = 8; x < 40; ++x) s.Row(4)[x] = s.Row(5)[x] = s.Row(6)[x] = 0x00FFE040;  // F: top bar
    for (int x = 8; x < 30; ++x) s.Row(22)[x] = s.Row(23)[x] = 0x00FFE040;              // F: middle bar
    for (int y = 30; y < 44; ++y)
        for (int x = 44; x < 60; ++x) s.Row(y)[x] = 0x0040C040; // green block bottom right
    return s;
}

TEST(SurfaceShowcase, RendersRotationAlphaAndPhasedEffects)
{
    CSurface frame = MakeSurface(320, 240, 0);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            frame.Row(y)[x] = static_cast<uint32_t>((x * 255 / 319) << 16 | (y * 160 / 239) << 8 | 0x60);

    // Row 1: the arrow turned in steps of 64 (an eighth of a turn).
    const CSurface arrow = Arrow();
    for (int i = 0; i < 8; ++i) frame.RotateBlit(&arrow, nullptr, 8 + i * 38, 16, i * 64, 65536, 4);

    // Row 2: a soft alpha disc over the gradient, plainly and at two fades,
    // and a zoomed arrow.
    const CSurface disc = Disc(48);
    frame.Draw(&disc, 16, 64);
    frame.BlendDraw(&disc, 80, 64, 160);
    frame.BlendDraw(&disc, 144, 64, 64);
    const HzSize big{96, 48};
    frame.Draw(&arrow, 208, 64, nullptr, &big);

    // Row 3: the panel as it is, mirrored, flipped and negated (mid phase).
    const CSurface panel = Panel();
    frame.BlitOpaque(&panel, 8, 160);
    MirrorDraw(frame, panel, 86, 160, 128, 0, 255);
    FlipDraw(frame, panel, 164, 160, 128, 0, 255);
    NegativeDraw(frame, panel, 242, 160, 128, 0, 255);

    // Between rows 2 and 3: a shadowed label and markup in several colours
    // and sizes, so one picture shows text over the same gradient.
    CTextPlane label;
    label.GetFormat().SetText("ほぶんさん");
    label.GetFormat().SetHeight(24);
    label.GetFormat().SetShadowColor(0x303030);
    ASSERT_EQ(label.UpdateText(), 0);
    frame.Blit(&label, 8, 120);
    CMarkupPlane message;
    message.SetWidth(176);
    message.SetText("<font color=#ffd700 size=5>Clear!!</font> <font color=tomato>赤</font>"
                    "<font color=deepskyblue>青</font><br><small>小さい</small><big><b>太字</b></big>");
    message.Render();
    frame.Blit(&message, 136, 116);

    // The effects really landed: mirrored and flipped panels read the
    // original back to front.
    EXPECT_EQ(PixelAt(frame, 86 + 63 - 9, 160 + 10), PixelAt(panel, 9, 10));
    EXPECT_EQ(PixelAt(frame, 164 + 50, 160 + 47 - 35), PixelAt(panel, 50, 35));
    EXPECT_EQ(PixelAt(frame, 242 + 20, 160 + 5), PixelAt(panel, 20, 5) ^ 0x00FFFFFF);

    const std::string name = "surface_showcase.bmp";
    ASSERT_EQ(SaveBmp(frame, name), 0);
    EXPECT_EQ(std::filesystem::file_size(name), 54u + 960 * 240);
}

} // namespace
