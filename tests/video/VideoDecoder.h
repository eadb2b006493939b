#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A video file read back with FFmpeg, every frame as 0xAARRGGBB pixels.
struct DecodedVideo {
    bool opened = false;
    std::string codec;
    std::string streamTitle;
    int width = 0;
    int height = 0;
    int timeBaseNum = 0;
    int timeBaseDen = 0;
    int frameRateNum = 0;
    int frameRateDen = 0;
    int decodeErrors = 0;
    std::vector<bool> keyPackets; // per packet of the stream, in file order
    std::vector<std::vector<uint32_t>> frames;
};

DecodedVideo DecodeVideo(const std::string& path);

// Mean of the absolute differences of the colour channels (alpha ignored),
// over the rows [firstRow, lastRow).
double MeanDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int firstRow,
                      int lastRow);
