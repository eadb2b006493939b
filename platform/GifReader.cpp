#include "platform/GifReader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kSignatureSize = 6;
constexpr size_t kScreenDescriptorEnd = 13;
constexpr size_t kImageDescriptorSize = 10;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;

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

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

size_t ColorTableSize(uint8_t flags) { return (flags & 0x80) ? 3 * (size_t{2} << (flags & 7)) : 0; }

size_t SkipSubBlocks(const uint8_t* data, size_t size, size_t at) {
    while (at < size) {
        uint8_t length = data[at];
        at += 1 + length;
        if (length == 0) break;
    }
    return at;
}

// DGifSlurp allocates every frame at its declared size before reading it, so
// the frame sizes are checked from the block structure first. A structure
// that breaks off is left for giflib to report.
bool FramesHaveAcceptableSizes(const uint8_t* data, size_t size) {
    size_t at = kScreenDescriptorEnd + ColorTableSize(data[10]);
    while (at < size) {
        switch (data[at]) {
        case kExtensionIntroducer:
            at = SkipSubBlocks(data, size, at + 2);
            break;
        case kImageSeparator: {
            if (at + kImageDescriptorSize > size) return true;
            if (!IsAcceptableImageSize(Le16(data + at + 5), Le16(data + at + 7))) return false;
            at += kImageDescriptorSize + ColorTableSize(data[at + 9]);
            at = SkipSubBlocks(data, size, at + 1);  // after the LZW code size
            break;
        }
        default:
            return true;
        }
    }
    return true;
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
    return size >= kSignatureSize &&
           (std::memcmp(data, "GIF87a", kSignatureSize) == 0 || std::memcmp(data, "GIF89a", kSignatureSize) == 0);
}

int ReadGif(const uint8_t* data, size_t size, IImageTarget& target) {
    if (!IsGif(data, size) || size < kScreenDescriptorEnd) return kImageNotDecoded;
    if (!FramesHaveAcceptableSizes(data, size)) return kImageBadSize;
    MemoryStream stream{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&stream, ReadFromMemory, &error);
    if (!gif) return kImageNotDecoded;
    int result = Decode(gif, target);
    DGifCloseFile(gif, &error);
    return result;
}
