#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class VideoCodec { Ffv1, Mjpeg, H264, Raw };

// How the recorder compresses: the user's choice of codec and its settings.
struct VideoCompression {
    static constexpr int32_t kMaxQuality = 100;

    VideoCodec codec = VideoCodec::Ffv1;
    int32_t quality = -1;      // 0 … 100; -1 the codec's own default
    int32_t dataRate = 0;      // kilobytes per second; 0 lets the quality decide
    int32_t keyFrameEvery = 0; // for codecs with inter frames; 0 the codec's own default

    bool operator==(const VideoCompression&) const = default;
};

// What a codec offers the user.
struct CodecTraits {
    VideoCodec codec;
    const char* name;  // on command lines and in the settings line
    const char* label; // in the chooser
    bool hasQuality;
    bool hasDataRate;
    bool hasKeyFrames; // it has inter frames
};

const CodecTraits& TraitsOf(VideoCodec codec);
std::optional<VideoCodec> CodecNamed(std::string_view name);
// Every codec, in the order the chooser offers them.
const CodecTraits* AllCodecs(int* count);

// A codec's settings as the chooser first offers them.
VideoCompression DefaultCompression(VideoCodec codec);

// The numbers brought into their ranges.
VideoCompression Limited(VideoCompression compression);

// "ffv1 -1 0 0": codec name, quality, data rate, key-frame interval.
std::string FormatCompression(const VideoCompression& compression);
// The default FFV1 settings for text that is not such a line.
VideoCompression ParseCompression(const std::string& text);
