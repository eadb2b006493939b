/*
 * Computes the centred, letterboxed rectangle for a picture on an output: it uses an integer
 * enlargement where one fits, otherwise an aspect-kept shrink.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cstdint>

LetterboxRect ComputeLetterbox(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight)
{
    // Any non-positive size gives an all-zero rectangle.
    if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return {0, 0, 0, 0, 0};
    // For example, 1920x1080 output and a 640x480 picture give min(3,2) = 2, so 1280x960 at
    // (320,60).
    const int scale = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
    int width = pictureWidth * scale;
    int height = pictureHeight * scale;
    if (scale == 0) {
        // 64-bit products: a desktop times a picture size can pass 2^31.
        const int64_t byWidth = int64_t{outputWidth} * pictureHeight;
        const int64_t byHeight = int64_t{outputHeight} * pictureWidth;
        // Cross products pick the limiting side. For a 1000x500 picture on 800x600, 400000 <=
        // 600000, so width 800, height 400 at y 100.
        if (byWidth <= byHeight) {
            width = outputWidth;
            height = static_cast<int>(byWidth / pictureWidth);
        } else {
            height = outputHeight;
            width = static_cast<int>(byHeight / pictureHeight);
        }
    }
    return {scale, (outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}
