#pragma once
#include <cstddef>
#include <vector>

#include "platform/video/EncodeWorker.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// One codec context with its own picture, coding on a thread of its own.
// Frames that code independently of each other go to several lanes in turn,
// so that every core codes one; the lanes' packets are written in frame
// order by the caller.
class CEncodeLane {
public:
    // Takes the opened context.
    explicit CEncodeLane(AVCodecContext* codec);
    ~CEncodeLane();
    CEncodeLane(const CEncodeLane&) = delete;
    CEncodeLane& operator=(const CEncodeLane&) = delete;

    // Allocates the pictures; CVideoEncoder's result.
    int OpenPictures();
    const AVCodecContext* Codec() const { return codec_; }
    // The picture to fill next, once Wait has returned; writable.
    AVFrame* Picture();
    // Codes that picture on the lane's thread and keeps its packets; with
    // drain, codes nothing more and keeps what the codec still holds.
    void Encode(bool drain);
    // Waits for the job started last; CVideoEncoder's result.
    int Wait();
    // Writes the packets kept, in the order they came. On a failure the
    // rest are dropped.
    int WritePackets(AVFormatContext* format, const AVStream* stream);
    void DropPackets();

private:
    int Receive();

    AVCodecContext* codec_ = nullptr;
    // Filled in turn: FFV1 keeps the picture it coded last until it codes
    // the next, and writing into that one would cost a copy of it.
    AVFrame* pictures_[2] = {};
    int next_ = 0;
    // Reused from frame to frame; the first `kept_` hold packets.
    std::vector<AVPacket*> packets_;
    size_t kept_ = 0;
    // Last: it stops before anything its job uses goes away.
    CEncodeWorker worker_;
};
