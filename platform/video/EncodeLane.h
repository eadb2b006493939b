#pragma once
#include <cstddef>
#include <vector>

#include "platform/video/EncodeWorker.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// One codec context coding on a thread of its own, with a few pictures
// queued so that it keeps coding while the game draws. Frames that code
// independently of each other go to several lanes in turn, so that every
// core codes; the caller writes their packets in frame order.
class CEncodeLane {
public:
    // Pictures a lane holds: filled, queued or being coded.
    static constexpr int kPictures = 3;

    // Takes the opened context.
    explicit CEncodeLane(AVCodecContext* codec);
    ~CEncodeLane();
    CEncodeLane(const CEncodeLane&) = delete;
    CEncodeLane& operator=(const CEncodeLane&) = delete;

    // Allocates the pictures; CVideoEncoder's result.
    int OpenPictures();
    const AVCodecContext* Codec() const { return codec_; }
    // The picture to fill next, writable; null when memory ran out. Its
    // last frame must have been collected.
    AVFrame* Picture();
    // Queues that picture for coding; with drain, queues the end of the
    // video instead, which hands out what the codec still holds.
    void Encode(bool drain);
    // Waits for the oldest job not collected and writes its packets;
    // CVideoEncoder's result. On a failure its other packets are dropped.
    int Collect(AVFormatContext* format, const AVStream* stream);
    // Waits for every job and drops their packets.
    void DropAll();

private:
    // What one job codes from and into.
    struct Slot {
        AVFrame* picture = nullptr;
        // Reused from frame to frame; the first `kept` hold packets.
        std::vector<AVPacket*> packets;
        size_t kept = 0;
    };

    int Code(Slot& slot, const AVFrame* picture);
    static void Drop(Slot& slot);

    AVCodecContext* codec_ = nullptr;
    Slot slots_[kPictures];
    int queued_ = 0;    // jobs given
    int collected_ = 0; // jobs waited for; job j uses slot j % kPictures
    // Last: it stops before anything its jobs use goes away.
    CEncodeWorker worker_;
};
