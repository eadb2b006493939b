/*
 * Paints the chip sheets in code and encodes them as 24-bit BMP bytes, and builds the hit byte of
 * each chip. The local Sheet class is a 512 x 480 canvas addressed by chip index, 16 chips of 32 x
 * 32 to a row, and its drawing calls are clipped to one chip. DrawPlayLayer paints the layer-1
 * chips in a style's palette. The public Sheet function picks the layer: layers 0 and 2 convert
 * canvases drawn by the backdrop and foreground code, and layer 1 is drawn here.
 */
#include "assets/stagec/lib/ChipArt.h"

#include <algorithm>
#include <utility>

#include "assets/compiler/Backdrops.h"
#include "assets/compiler/ForegroundSheet.h"

namespace chip_art {
namespace {

constexpr int kSheetWidth = 512;
constexpr int kSheetHeight = 480;
constexpr int kChip = 32;

// The low four bits are the solid sides, 16 marks spikes, and Friction places a code 0–7 in the
// top three bits: Friction(7) is 224.
constexpr uint8_t kGround = 1, kCeiling = 2, kLeftWall = 4, kRightWall = 8, kSpikeBit = 16;
constexpr uint8_t kSolid = kGround | kCeiling | kLeftWall | kRightWall;
constexpr uint8_t Friction(int code) { return static_cast<uint8_t>(code << 5); }

struct Palette {
    uint32_t key, stone, stoneDark, grass, ice, moss, wood, metal, leaf, flower;
};

// Any style other than kFrost gets the meadow colours. Colours are 0xRRGGBB with key first.
const Palette& PaletteOf(Style style) {
    static const Palette meadow{0x101828, 0x9C8C78, 0x6C5C4C, 0x48B040, 0xB8F0FF,
                                0x2E7A3A, 0xB07838, 0xA0A8B0, 0x2C8C34, 0xF06090};
    static const Palette frost{0x080810, 0x8890A8, 0x505870, 0xE8F0F8, 0x90D8FF,
                               0x4878A0, 0x806048, 0xB8C0D0, 0x7090B8, 0xF8E870};
    return style == Style::kFrost ? frost : meadow;
}

// Moves each of R, G and B by delta on its own, clamped to 0–255: 0x9C8C78 shaded by 40 is
// 0xC4B4A0.
uint32_t Shade(uint32_t rgb, int delta) {
    auto channel = [&](int shift) {
        return static_cast<uint32_t>(std::clamp(static_cast<int>((rgb >> shift) & 0xFF) + delta, 0, 255)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

class Sheet {
public:
    Sheet() : pixels_(kSheetWidth * kSheetHeight, 0) {}
    explicit Sheet(std::vector<uint32_t> pixels) : pixels_(std::move(pixels)) {}

    void Rect(int chip, int x, int y, int w, int h, uint32_t rgb) {
        // Chip 17 starts at (32, 32). Clipping to the chip box lets callers pass offsets outside
        // it without touching neighbouring chips.
        const int ox = (chip % 16) * kChip, oy = (chip / 16) * kChip;
        for (int py = std::max(0, y); py < std::min(kChip, y + h); ++py)
            for (int px = std::max(0, x); px < std::min(kChip, x + w); ++px)
                pixels_[(oy + py) * kSheetWidth + ox + px] = rgb;
    }
    void Fill(int chip, uint32_t rgb) { Rect(chip, 0, 0, kChip, kChip, rgb); }
    // A block with a light top-left and a dark bottom-right edge.
    void Block(int chip, uint32_t rgb) {
        Fill(chip, rgb);
        Rect(chip, 0, 0, kChip, 2, Shade(rgb, 40));
        Rect(chip, 0, 0, 2, kChip, Shade(rgb, 40));
        // The dark edges are drawn last, so they win where they cross the light ones at the
        // top-right and bottom-left corners.
        Rect(chip, 0, kChip - 2, kChip, 2, Shade(rgb, -50));
        Rect(chip, kChip - 2, 0, 2, kChip, Shade(rgb, -50));
    }
    void Speckle(int chip, uint32_t rgb, uint32_t seed) {
        for (int i = 0; i < 12; ++i) {
            // A fixed linear congruential step, so the same seed always gives the same 12 dots.
            // The dots fall at offsets 3–28 and stay clear of the chip border.
            seed = seed * 1103515245u + 12345u;
            const int x = 3 + static_cast<int>(((seed >> 8) & 0xFFFF) % 26), y = 3 + static_cast<int>(((seed >> 4) & 0xFFFF) % 26);
            Rect(chip, x, y, 2, 2, rgb);
        }
    }
    // Rows of triangles pointing up, from the bottom.
    void Spikes(int chip, uint32_t rgb) {
        for (int tooth = 0; tooth < 4; ++tooth)
            for (int row = 0; row < 24; ++row) {
                // Each 8-pixel tooth widens by one pixel each side every third row, down to 14
                // pixels at row 23. Rows 0–2 have zero width and draw nothing. The shade runs from
                // -40 at the tip to +29 at the base.
                const int half = row / 3;
                Rect(chip, tooth * 8 + 4 - half, 8 + row, 2 * half, 1, Shade(rgb, row * 3 - 40));
            }
    }
    std::vector<uint8_t> Bmp() const {
        // A row of 512 * 3 bytes is already a multiple of four, so BMP rows need no padding.
        const uint32_t rowBytes = kSheetWidth * 3;
        const uint32_t imageBytes = rowBytes * kSheetHeight;
        std::vector<uint8_t> out;
        auto le16 = [&](uint32_t v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); };
        auto le32 = [&](uint32_t v) { le16(v & 0xFFFF); le16(v >> 16); };
        out.push_back('B');
        out.push_back('M');
        // A 14-byte file header, then a 40-byte info header: positive height, one plane, 24 bits,
        // no compression.
        le32(54 + imageBytes);
        le32(0);
        le32(54);
        le32(40);
        le32(kSheetWidth);
        le32(kSheetHeight);
        le16(1);
        le16(24);
        le32(0);
        le32(imageBytes);
        le32(2835);
        le32(2835);
        le32(0);
        le32(0);
        // A positive height means the rows are stored bottom-up, each pixel as blue, green, red.
        for (int y = kSheetHeight - 1; y >= 0; --y)
            for (int x = 0; x < kSheetWidth; ++x) {
                const uint32_t p = pixels_[y * kSheetWidth + x];
                out.push_back(p & 0xFF);
                out.push_back((p >> 8) & 0xFF);
                out.push_back((p >> 16) & 0xFF);
            }
        return out;
    }

private:
    std::vector<uint32_t> pixels_;
};

void DrawPlayLayer(Sheet& s, const Palette& p) {
    // Chips filled with the key first leave their undrawn parts transparent.
    s.Fill(kEmpty, p.key);
    s.Block(kStone, p.stone);
    s.Speckle(kStone, p.stoneDark, 1);
    s.Fill(kSpikes, p.key);
    s.Spikes(kSpikes, p.metal);
    s.Fill(kPlank, p.key);
    s.Rect(kPlank, 0, 0, kChip, 8, p.wood);
    s.Rect(kPlank, 0, 6, kChip, 2, Shade(p.wood, -60));
    s.Block(kIce, p.ice);
    s.Rect(kIce, 6, 6, 12, 3, 0xFFFFFF);
    s.Block(kMoss, p.moss);
    s.Speckle(kMoss, Shade(p.moss, 50), 7);
    for (int chip : {kFenceLeft, kFenceRight}) {
        s.Fill(chip, p.key);
        const int x = chip == kFenceLeft ? 0 : kChip - 8;
        s.Rect(chip, x, 0, 8, kChip, p.wood);
        s.Rect(chip, x + 2, 0, 2, kChip, Shade(p.wood, 40));
    }
    s.Fill(kGrate, p.key);
    s.Rect(kGrate, 0, 0, kChip, 4, p.metal);
    for (int x = 2; x < kChip; x += 6) s.Rect(kGrate, x, 0, 2, 12, p.metal);
    s.Block(kGrass, p.stoneDark);
    s.Rect(kGrass, 0, 0, kChip, 8, p.grass);
    s.Speckle(kGrass, p.stone, 3);
    const uint32_t floors[] = {Shade(p.ice, -40), 0xE8E0A0, Shade(p.stone, 20), Shade(p.stone, -20),
                               Shade(p.moss, -20)};
    for (int i = 0; i < 5; ++i) {
        // kSlick + i spans the consecutive chips kSlick through kRough. The stripe alternates
        // lighter and darker by i.
        s.Block(kSlick + i, floors[i]);
        s.Rect(kSlick + i, 4, 12, 24, 2, Shade(floors[i], i % 2 ? 40 : -40));
    }
    s.Block(kBrick, 0xA04830);
    for (int y = 0; y < kChip; y += 8) s.Rect(kBrick, 0, y, kChip, 1, 0x603020);
    s.Fill(kFlower, p.key);
    s.Rect(kFlower, 15, 14, 2, 18, p.leaf);
    s.Rect(kFlower, 11, 8, 10, 8, p.flower);
    s.Fill(kSign, p.key);
    s.Rect(kSign, 14, 16, 4, 16, p.wood);
    s.Rect(kSign, 4, 6, 24, 12, Shade(p.wood, 30));
    s.Rect(kSign, 8, 10, 12, 2, p.stoneDark);
}

std::vector<uint8_t> BmpOf(const RgbCanvas& canvas) {
    // Inside chip_art the function Sheet hides the class of the same name, so the elaborated
    // specifier is needed here and below.
    const class Sheet sheet(canvas.Pixels());
    return sheet.Bmp();
}

} // namespace

std::vector<uint8_t> HitTable() {
    // One byte per chip of the 16 x 15 sheet. Chips not listed, including the empty, flower and
    // sign chips, stay 0 and don't collide.
    std::vector<uint8_t> hits(240, 0);
    hits[kStone] = kSolid;
    hits[kSpikes] = kSpikeBit;
    hits[kPlank] = kGround;
    hits[kIce] = kSolid | Friction(2);
    hits[kMoss] = kSolid | Friction(7);
    hits[kFenceLeft] = kLeftWall;
    hits[kFenceRight] = kRightWall;
    hits[kGrate] = kCeiling;
    hits[kGrass] = kSolid;
    hits[kSlick] = kSolid | Friction(3);
    hits[kOiled] = kSolid | Friction(1);
    hits[kDamp] = kSolid | Friction(4);
    hits[kGrippy] = kSolid | Friction(5);
    hits[kRough] = kSolid | Friction(6);
    hits[kBrick] = kSolid;
    return hits;
}

std::vector<uint8_t> Sheet(int layer, Style style) {
    const Palette& palette = PaletteOf(style);
    // The backdrop ignores the style. Any layer other than 0 or 2 draws the play layer.
    if (layer == 0) return BmpOf(DrawBackdropSheet());
    if (layer == 2) return BmpOf(DrawForegroundSheet({palette.key, palette.leaf, palette.flower}));
    class Sheet sheet;
    DrawPlayLayer(sheet, palette);
    return sheet.Bmp();
}

std::string SheetFileName(int layer, Style style) {
    static const char* const kLayerNames[] = {"back", "play", "front"};
    // layer must be 0–2 to index the names. (1, kFrost) gives "play-frost.bmp", while (0, kFrost)
    // gives "back.bmp".
    const bool ofStyle = layer != 0 && style == Style::kFrost;
    return std::string(kLayerNames[layer]) + (ofStyle ? "-frost" : "") + ".bmp";
}

} // namespace chip_art
