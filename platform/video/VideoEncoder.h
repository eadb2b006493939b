#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/EncodeLane.h"
#include "platform/video/VideoCompression.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVStream;
struct SwsContext;

// One video stream of 320 × 240 frames at 40 frames per second in a file of
// its own, named "hobunzVideo". The container follows the file name: ".mp4"
// and ".mkv" choose those, every other name an AVI file. The video is
// written under a temporary name beside the file and takes the file's name
// when it is finished, so a file of that name stays as it was until then.
class CVideoEncoder {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr int kFramesPerSecond = 40;
    static constexpr const char* kStreamName = "hobunzVideo";

    enum Result : int {
        kDone = 0,
        kNoCodec = 1,     // this FFmpeg has no encoder for the codec
        kCodecFailed = 2, // the encoder refused the settings
        kFileFailed = 3,  // the file cannot be created in that container
        kWriteFailed = 4, // writing the file failed (disk full, removed drive)
        kNotBuilt = 5,    // this build has no video encoder at all
    };

    // FFV1 codes every frame on its own: up to `lanes` frames code at once,
    // each on a thread of its own, and the file is the same byte for byte
    // for any number. Other codecs code one frame at a time.
    explicit CVideoEncoder(int lanes = LanesOfThisMachine());
    ~CVideoEncoder();
    CVideoEncoder(const CVideoEncoder&) = delete;
    CVideoEncoder& operator=(const CVideoEncoder&) = delete;

    // Starts the video. On failure nothing is left open and no file is left.
    int Open(const std::string& fileName, const VideoCompression& compression);
    // One frame: kHeight rows of kWidth pixels 0xAARRGGBB (alpha ignored),
    // top row first, rowPixels apart. The pixels are taken at once and coded
    // on another thread while the caller draws the next frames, so a
    // failure to code them is the result of a later Write or of Close. A
    // failure closes nothing; the video then holds the frames before the
    // one that failed.
    int Write(const uint32_t* pixels, int rowPixels);
    // Writes what the encoder still holds and finishes the video, which then
    // takes the file's name. A video without a single frame is dropped; so
    // is one whose writing failed when a file of the name exists (a partial
    // video never replaces a whole one).
    int Close();

    bool IsOpen() const { return format_ != nullptr; }
    int32_t GetFrameCount() const { return frames_; }

    // One lane a core, eight at most: more would hold many pictures for
    // little gain.
    static int LanesOfThisMachine()
    {
        constexpr int kMaxLanes = 8;
        return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxLanes);
    }

private:
    int OpenCodec(const VideoCompression& compression);
    int OpenFile(const std::string& fileName);
    int OpenPictures();
    void FillPicture(AVFrame* picture, const uint32_t* pixels, int rowPixels);
    CEncodeLane& LaneOf(int32_t frame) { return *lanes_[static_cast<size_t>(frame) % lanes_.size()]; }
    int32_t FramesInFlight() const;
    // Waits for that frame and writes its packets; a frame number below 0
    // is none. On a failure the video keeps the frames before it.
    int Collect(int32_t frame);
    // Waits for every frame in flight and writes them in order, then what
    // the codecs still hold.
    int Drain();
    void Release();
    // Gives the finished video the file's name, or drops it.
    int Finish(int result);

    int maxLanes_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    std::vector<std::unique_ptr<CEncodeLane>> lanes_;
    SwsContext* scaler_ = nullptr;
    bool opaque_ = false; // the stored pixels keep an alpha byte: make it opaque
    bool headerWritten_ = false;
    bool failed_ = false;
    int32_t frames_ = 0;
    std::string fileName_;
    std::string tempName_;
};
