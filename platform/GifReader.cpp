#include "platform/GifReader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "data/LittleEndian.h"

namespace {

constexpr size_t kGifSignatureSize = 6;
constexpr size_t kScreenDescriptorEnd = 13;
constexpr size_t kImageDescriptorSize = 10;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;

struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* stream = static_cast<MemoryStream*>(gif->UserData);
    size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), stream->size - stream->position);
    std::memcpy(out, stream->data + stream->position, count);
    stream->position += count;
    return static_cast<int>(count);
}

size_t ColorTableSize(uint8_t flags) { return (flags & 0x80) ? 3 * (size_t{2} << (flags & 7)) : 0; }

// Returns the position after the sub-blocks and adds their payload to *bytes.
size_t SkipSubBlocks(const uint8_t* data, size_t size, size_t at, uint64_t* bytes = nullptr) {
    while (at < size) {
        uint8_t length = data[at];
        at += 1 + length;
        if (bytes) *bytes += length;
        if (length == 0) break;
    }
    return at;
}

// The most pixels an LZW stream of this many bytes can decode to: codes are
// at least 3 bits wide and the k-th code adds a string of at most k pixels
// (at most 4096 once the table is full).
uint64_t LzwPixelBound(uint64_t bytes) {
    uint64_t codes = bytes * 8 / 3 + 1;
    return codes * std::min<uint64_t>(codes, 4096);
}

// DGifSlurp allocates every frame at its declared size before reading it, so
// the sizes are checked from the block structure first: no frame may claim
// more pixels than its data can produce, and the screen no more than its
// frames can cover. A structure that breaks off is left for giflib to report.
bool SizesFitTheData(const uint8_t* data, size_t size) {
    const uint64_t screen = uint64_t{ReadLe16(data + 6)} * ReadLe16(data + 8);
    uint64_t coverable = 65536;
    size_t at = kScreenDescriptorEnd + ColorTableSize(data[10]);
    while (at < size && data[at] != kTrailer) {
        if (data[at] == kExtensionIntroducer) {
            at = SkipSubBlocks(data, size, at + 2);
        } else if (data[at] == kImageSeparator) {
            if (at + kImageDescriptorSize > size) break;
            const int width = ReadLe16(data + at + 5), height = ReadLe16(data + at + 7);
            if (!IsAcceptableImageSize(width, height)) return false;
            at += kImageDescriptorSize + ColorTableSize(data[at + 9]);
            uint64_t lzwBytes = 0;
            at = SkipSubBlocks(data, size, at + 1, &lzwBytes);  // after the LZW code size
            const uint64_t bound = LzwPixelBound(lzwBytes);
            if (uint64_t{static_cast<unsigned>(width)} * static_cast<unsigned>(height) > bound) return false;
            coverable += 4 * bound;
        } else {
            break;
        }
    }
    return screen <= coverable;
}

void DrawFirstFrame(const GifFileType* gif, uint32_t* canvas) {
    const SavedImage& frame = gif->SavedImages[0];
    const GifImageDesc& desc = frame.ImageDesc;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), 0, &control);

    // Pixels outside the frame, or transparent, keep the cleared canvas.
    for (int y = 0; y < desc.Height; ++y) {
        int canvasY = desc.Top + y;
        if (canvasY >= gif->SHeight) break;
        for (int x = 0; x < desc.Width; ++x) {
            int canvasX = desc.Left + x;
            if (canvasX >= gif->SWidth) break;
            int index = frame.RasterBits[static_cast<size_t>(y) * desc.Width + x];
            if (index == control.TransparentColor || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            canvas[static_cast<size_t>(canvasY) * gif->SWidth + canvasX] = (c.Red << 16) | (c.Green << 8) | c.Blue;
        }
    }
}

int Decode(GifFileType* gif, IImageTarget& target) {
    if (!IsAcceptableImageSize(gif->SWidth, gif->SHeight)) return kImageBadSize;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) return kImageNotDecoded;
    const SavedImage& frame = gif->SavedImages[0];
    if (!frame.RasterBits || (!frame.ImageDesc.ColorMap && !gif->SColorMap)) return kImageNotDecoded;
    uint32_t* canvas = target.Create(gif->SWidth, gif->SHeight);
    if (!canvas) return kImageNoTarget;
    DrawFirstFrame(gif, canvas);
    return kImageOk;
}

}  // namespace

bool IsGif(const uint8_t* data, size_t size) {
    return size >= kGifSignatureSize &&
           (std::memcmp(data, "GIF87a", kGifSignatureSize) == 0 || std::memcmp(data, "GIF89a", kGifSignatureSize) == 0);
}

int ReadGif(const uint8_t* data, size_t size, IImageTarget& target) {
    if (!IsGif(data, size) || size < kScreenDescriptorEnd) return kImageNotDecoded;
    if (!SizesFitTheData(data, size)) return kImageBadSize;
    MemoryStream stream{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&stream, ReadFromMemory, &error);
    if (!gif) return kImageNotDecoded;
    int result = Decode(gif, target);
    DGifCloseFile(gif, &error);
    return result;
}
