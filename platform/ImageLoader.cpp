/*
 * Reads a named file through CDataFile and decodes it straight into a CSurface's pixel buffer.
 * Names with the vra extension go to ReadVra; anything else goes to the first format whose
 * signature test accepts the data. Readers reach the buffer through SurfaceTarget, which creates
 * the surface at the decoded size. The surface is released before reading and again on any decoder
 * failure, and is marked loaded only on success.
 */
#include "platform/ImageLoader.h"

#include "data/DataFile.h"
#include "data/Paths.h"
#include "platform/BmpReader.h"
#include "platform/GifReader.h"
#include "platform/JpegReader.h"
#include "platform/PngReader.h"
#include "platform/Surface.h"
#include "platform/VraReader.h"

namespace {

// Hands the readers the surface's own pixels (rows packed, top-down).
class SurfaceTarget final : public IImageTarget {
public:
    explicit SurfaceTarget(CSurface& surface) : surface_(surface) {}
    uint32_t* Create(int width, int height) override {
        // A failed CreateSurface becomes nullptr, which a reader reports as failure (the GIF
        // reader returns kImageNoTarget).
        return surface_.CreateSurface(width, height) == 0 ? surface_.Pixels() : nullptr;
    }

private:
    CSurface& surface_;
};

struct PictureFormat {
    bool (*accepts)(const uint8_t*, size_t);
    int (*read)(const uint8_t*, size_t, IImageTarget&);
};

constexpr PictureFormat kPictureFormats[] = {
    {IsBmp, ReadBmp},
    {IsGif, ReadGif},
    {IsJpeg, ReadJpeg},
    {IsPng, ReadPng},
};

// The first matching signature decides; a matching but broken file is not retried with later
// formats, and no match gives kImageNotDecoded.
int ReadPicture(const uint8_t* data, size_t size, IImageTarget& target) {
    for (const PictureFormat& format : kPictureFormats)
        if (format.accepts(data, size)) return format.read(data, size, target);
    return kImageNotDecoded;
}

bool IsAlphaImageName(const std::string& name) {
    // Lower-cased first, so "A.VRA" counts; for these names the signature is never looked at.
    std::string extension = ExtensionOf(name);
    LowerCase(extension);
    return extension == "vra";
}

}  // namespace

int LoadImage(CSurface& surface, const std::string& name) {
    surface.Release();
    CDataFile file;
    if (file.Read(name) != 0) return 1;
    const bool alpha = IsAlphaImageName(name);
    SurfaceTarget target(surface);
    int result = alpha ? ReadVra(file.GetData(), file.GetSize(), target)
                       : ReadPicture(file.GetData(), file.GetSize(), target);
    if (result != 0) {
        surface.Release();
        return result;
    }
    surface.MarkLoaded(alpha);
    return 0;
}
