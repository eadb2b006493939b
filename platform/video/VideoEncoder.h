#pragma once
#include <cstdint>
#include <string>

#include "platform/video/EncodeWorker.h"
#include "platform/video/VideoCompression.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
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

    CVideoEncoder() = default;
    ~CVideoEncoder();
    CVideoEncoder(const CVideoEncoder&) = delete;
    CVideoEncoder& operator=(const CVideoEncoder&) = delete;

    // Starts the video. On failure nothing is left open and no file is left.
    int Open(const std::string& fileName, const VideoCompression& compression);
    // One frame: kHeight rows of kWidth pixels 0xAARRGGBB (alpha ignored),
    // top row first, rowPixels apart. The pixels are taken at once and coded
    // on a second thread while the caller draws the next frame, so a
    // failure to code them is the result of the next Write or of Close. A
    // failure closes nothing; the video then holds the frames written before.
    int Write(const uint32_t* pixels, int rowPixels);
    // Writes what the encoder still holds and finishes the video, which then
    // takes the file's name. A video without a single frame is dropped; so
    // is one whose writing failed when a file of the name exists (a partial
    // video never replaces a whole one).
    int Close();

    bool IsOpen() const { return format_ != nullptr; }
    int32_t GetFrameCount() const { return frames_; }

private:
    int OpenCodec(const VideoCompression& compression);
    int OpenFile(const std::string& fileName);
    int OpenFrame();
    void FillFrame(const uint32_t* pixels, int rowPixels);
    // Encodes the frame (null: drains the encoder) and writes its packets.
    int Encode(const AVFrame* frame);
    // Waits for the frame on the second thread; its result.
    int FinishEncoding();
    void Release();
    // Gives the finished video the file's name, or drops it.
    int Finish(int result);

    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    bool opaque_ = false; // the stored pixels keep an alpha byte: make it opaque
    bool headerWritten_ = false;
    bool failed_ = false;
    int32_t frames_ = 0;
    std::string fileName_;
    std::string tempName_;
    // Last: it stops before anything its job uses goes away.
    CEncodeWorker worker_;
};
