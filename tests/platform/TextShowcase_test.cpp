/*
 * Renders five styled labels and two markup blocks onto a 320x240 gradient, then saves the result
 * as a BMP. The assertions only check that each step succeeded and that the file has a plausible
 * size. CTextPlane labels are blitted at fixed spots, the CMarkupPlane message is rendered and
 * blitted, and the typing block is drawn straight onto the screen.
 */
#include "platform/BmpWriter.h"
#include "platform/MarkupPlane.h"
#include "platform/TextPlane.h"
#include "tests/platform/TextPixels.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace textpixels;

namespace {

// Composes every kind of text over a coloured backdrop and leaves the result
// as text_showcase.bmp in the working folder, for a person to look at.
TEST(TextShowcase, WritesAPictureOfEveryTextKind) {
    CSurface screen;
    ASSERT_EQ(screen.CreateSurface(320, 240), 0);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) screen.Row(y)[x] = RGB(40 + y / 3, 90 + x / 8, 160);

    struct Label {
        const char* text;
        int x, y, height, weight;
        bool italic;
        int quality;
        uint32_t color, shadow;
        const char* face;
    };
    const Label labels[] = {
        {"ほぶんさん 影つき", 8, 4, 32, 300, false, 2, 0xFFFFFF, 0x303030, "ＭＳ ゴシック"},
        {"太字 Bold 700", 8, 42, 20, 700, false, 2, 0xFFE040, 0x604000, "ＭＳ ゴシック"},
        {"斜体 Italic", 170, 42, 20, 300, true, 2, 0x80FF80, 0x204020, "ＭＳ Ｐゴシック"},
        {"明朝 mono 1234", 8, 70, 16, 300, false, 4, 0xFFFFFF, CTextFormat::kNoColor, "ＭＳ 明朝"},
        {"x 2 → 残り 9", 170, 70, 16, 300, false, 2, 0x000020, 0xC0C0C0, "ＭＳ Ｐ明朝"},
    };
    for (const Label& label : labels) {
        CTextPlane plane;
        CTextFormat& f = plane.GetFormat();
        f.SetText(label.text);
        f.SetHeight(label.height);
        f.SetWeight(label.weight);
        f.SetItalic(label.italic);
        f.SetQuality(label.quality);
        f.SetColor(label.color);
        f.SetShadowColor(label.shadow);
        f.SetFace(label.face);
        // ASSERT stops the test at the first label that fails to render.
        ASSERT_EQ(plane.UpdateText(), 0);
        screen.Blit(&plane, label.x, label.y);
    }

    CMarkupPlane message;
    // A width of 304 leaves an 8-pixel margin on each side of the 320-wide screen: 8 + 304 + 8.
    message.SetWidth(304);
    message.SetText(
        "<div align=center><font size=6 color=#ffd700>Stage Clear!!</font><br>"
        "<font color=tomato>赤</font> <font color=#0f0>緑</font> <font color=deepskyblue>青</font> "
        "<big>大きい</big><small>小さい</small> <b>太字</b> <i>斜体</i> <u>下線</u> <s>取消</s><br>"
        "<font size=2 color=white>長い文章は幅に合わせて折り返されます。あいうえおかきくけこさしすせそたちつてと</font>");
    message.Render();
    screen.Blit(&message, 8, 100);
    CMarkupPlane typing;
    typing.SetWidth(304);
    typing.SetText("<font color=orange>文字が順に現れる様子: ここまで</font>見えない部分");
    // This draws straight onto the screen rather than going through Blit.
    typing.DrawRevealed(screen, 8, 212, 15);

    const std::string path = (std::filesystem::current_path() / "text_showcase.bmp").string();
    EXPECT_EQ(SaveBmp(screen, path), 0);
    // 320 x 240 x 3 is 230400 bytes; the file must be larger, so a truncated write fails.
    EXPECT_GT(std::filesystem::file_size(path), 320u * 240u * 3u);
    // The rendered message plane itself must hold some non-black pixel.
    EXPECT_FALSE(Ink(message).empty());
}

}  // namespace
