/*
 * Writes all or part of a 0xAARRGGBB pixel block as a 24-bit BMP. SaveBmp clips the rectangle to
 * the image and sizes the padded rows, then fills both headers through PutHeaders. It packs the
 * rows bottom-up as blue, green and red bytes and passes the finished buffer to CDataFile in a
 * single write.
 */
#include "platform/BmpWriter.h"

#include <algorithm>
#include <vector>

#include "data/DataFile.h"
#include "data/LittleEndian.h"
#include "platform/Surface.h"

namespace {

// A 14-byte file header plus a 40-byte info header; the pixel rows follow at once, with no
// palette.
constexpr uint32_t kHeaderSize = 54;

// Fields not written here, such as compression and image size, stay zero because the caller's
// buffer is zero-filled.
void PutHeaders(uint8_t* file, uint32_t fileSize, int width, int height)
{
    file[0] = 'B';
    file[1] = 'M';
    WriteLe32(file + 2, fileSize);
    WriteLe32(file + 10, kHeaderSize);
    WriteLe32(file + 14, 40);
    WriteLe32(file + 18, static_cast<uint32_t>(width));
    WriteLe32(file + 22, static_cast<uint32_t>(height)); // positive: bottom row first
    WriteLe16(file + 26, 1);
    WriteLe16(file + 28, 24);
    WriteLe32(file + 38, 3780); // 96 dpi
    WriteLe32(file + 42, 3780);
}

} // namespace

int SaveBmp(const uint32_t* pixels, int width, int height, int pitch, const std::string& name,
            const HzRect* rect)
{
    if (!pixels || width <= 0 || height <= 0) return 0;
    HzRect area{0, 0, width, height};
    if (rect) {
        area = {std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, width),
                std::min(rect->bottom, height)};
    }
    if (area.IsEmpty()) return 1;
    // Each row is padded to a multiple of four bytes: 5 pixels take 15 bytes, rounded up to 16.
    const int64_t rowSize = (int64_t{area.Width()} * 3 + 3) & ~int64_t{3};
    const int64_t fileSize = kHeaderSize + rowSize * area.Height();
    // The header's size field holds only 32 bits, so a larger picture is refused before anything
    // is allocated.
    if (fileSize > 0xFFFFFFFF) return 1;
    std::vector<uint8_t> file(static_cast<size_t>(fileSize), 0);
    PutHeaders(file.data(), static_cast<uint32_t>(fileSize), area.Width(), area.Height());
    const auto* base = reinterpret_cast<const uint8_t*>(pixels);
    uint8_t* out = file.data() + kHeaderSize;
    // Starts at the area's bottom row, because the positive height in the header means the bottom
    // row comes first.
    for (int y = area.bottom - 1; y >= area.top; --y, out += rowSize) {
        const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<int64_t>(y) * pitch);
        uint8_t* at = out;
        for (int x = area.left; x < area.right; ++x, at += 3) {
            at[0] = static_cast<uint8_t>(row[x]);
            at[1] = static_cast<uint8_t>(row[x] >> 8);
            at[2] = static_cast<uint8_t>(row[x] >> 16);
        }
    }
    CDataFile writer;
    return writer.Write(name, file.data(), static_cast<uint32_t>(fileSize));
}

int SaveBmp(const CSurface& surface, const std::string& name, const HzRect* rect)
{
    return SaveBmp(surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), name, rect);
}
