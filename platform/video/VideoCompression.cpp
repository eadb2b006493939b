/*
 * Holds the table of the four codecs, with their names, labels and which settings each offers, and
 * turns codec settings to and from a one-line text form. Parsed lines are clamped by Limited,
 * which brings each number into its range.
 */
#include "platform/video/VideoCompression.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace {

constexpr CodecTraits kCodecs[] = {
    {VideoCodec::Ffv1, "ffv1", "FFV1（可逆圧縮・既定）", false, false, false},
    {VideoCodec::Mjpeg, "mjpeg", "Motion JPEG", true, true, false},
    {VideoCodec::H264, "h264", "H.264 (x264)", true, true, true},
    {VideoCodec::Raw, "raw", "無圧縮（32 ビット）", false, false, false},
};

constexpr int32_t kMaxDataRate = 1000000;
constexpr int32_t kMaxKeyFrameEvery = 10000;
constexpr int32_t kMjpegQuality = 90;
constexpr int32_t kH264Quality = 65;
constexpr int32_t kH264KeyFrameEvery = 40; // one a second

} // namespace

const CodecTraits& TraitsOf(VideoCodec codec)
{
    // Every VideoCodec value has a row, so the search always finds one before the end.
    return *std::find_if(std::begin(kCodecs), std::end(kCodecs),
                         [codec](const CodecTraits& traits) { return traits.codec == codec; });
}

std::optional<VideoCodec> CodecNamed(std::string_view name)
{
    for (const CodecTraits& traits : kCodecs) {
        if (name == traits.name)
            return traits.codec;
    }
    return std::nullopt;
}

const CodecTraits* AllCodecs(int* count)
{
    *count = static_cast<int>(std::size(kCodecs));
    return kCodecs;
}

VideoCompression DefaultCompression(VideoCodec codec)
{
    switch (codec) {
    case VideoCodec::Mjpeg:
        return {codec, kMjpegQuality, 0, 0};
    case VideoCodec::H264:
        return {codec, kH264Quality, 0, kH264KeyFrameEvery};
    default:
        // FFV1 and raw come here, with quality -1, the codec's own default.
        return {codec, -1, 0, 0};
    }
}

VideoCompression Limited(VideoCompression compression)
{
    // For example, quality 150 becomes 100 and -5 becomes -1; a data rate above 1000000 becomes
    // 1000000.
    compression.quality = std::clamp(compression.quality, -1, VideoCompression::kMaxQuality);
    compression.dataRate = std::clamp(compression.dataRate, 0, kMaxDataRate);
    compression.keyFrameEvery = std::clamp(compression.keyFrameEvery, 0, kMaxKeyFrameEvery);
    return compression;
}

std::string FormatCompression(const VideoCompression& compression)
{
    return std::string(TraitsOf(compression.codec).name) + " " + std::to_string(compression.quality) + " " +
           std::to_string(compression.dataRate) + " " + std::to_string(compression.keyFrameEvery);
}

VideoCompression ParseCompression(const std::string& text)
{
    // Reading stops after the fourth number, so any text after it is ignored; a missing or
    // non-numeric field fails the stream.
    std::istringstream in(text);
    std::string name;
    VideoCompression compression;
    in >> name >> compression.quality >> compression.dataRate >> compression.keyFrameEvery;
    const std::optional<VideoCodec> codec = CodecNamed(name);
    // "h264 65" or "xvid 50 0 0" falls back to the defaults, FFV1 with -1 0 0.
    if (!in || !codec)
        return {};
    compression.codec = *codec;
    return Limited(compression);
}
