#pragma once

// Where the picture goes on an output of another size: enlarged by the
// largest whole factor that fits, centred, black bars around it. A picture
// larger than the output is shrunk to fit with its aspect kept (scale 0).
struct LetterboxRect {
    int scale;
    int x, y, width, height;

    bool operator==(const LetterboxRect&) const = default;
};

LetterboxRect ComputeLetterbox(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);
