#include "platform/video/EncodeLane.h"

#include "platform/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

CEncodeLane::CEncodeLane(AVCodecContext* codec) : codec_(codec) {}

CEncodeLane::~CEncodeLane()
{
    // The job must not code into what is freed below.
    worker_.StopThread();
    for (AVPacket*& packet : packets_)
        av_packet_free(&packet);
    for (AVFrame*& picture : pictures_)
        av_frame_free(&picture);
    avcodec_free_context(&codec_);
}

int CEncodeLane::OpenPictures()
{
    for (AVFrame*& picture : pictures_) {
        picture = av_frame_alloc();
        if (picture == nullptr)
            return CVideoEncoder::kCodecFailed;
        picture->format = codec_->pix_fmt;
        picture->width = codec_->width;
        picture->height = codec_->height;
        if (av_frame_get_buffer(picture, 0) < 0)
            return CVideoEncoder::kCodecFailed;
    }
    return CVideoEncoder::kDone;
}

AVFrame* CEncodeLane::Picture()
{
    AVFrame* picture = pictures_[next_];
    // Copies only a picture the codec still holds, which FFV1 never does.
    return av_frame_make_writable(picture) < 0 ? nullptr : picture;
}

void CEncodeLane::Encode(bool drain)
{
    AVFrame* picture = nullptr;
    if (!drain) {
        picture = pictures_[next_];
        next_ ^= 1;
    }
    worker_.Run([this, picture] {
        if (avcodec_send_frame(codec_, picture) < 0)
            return static_cast<int>(CVideoEncoder::kCodecFailed);
        return Receive();
    });
}

int CEncodeLane::Receive()
{
    for (;;) {
        if (kept_ == packets_.size()) {
            AVPacket* packet = av_packet_alloc();
            if (packet == nullptr)
                return CVideoEncoder::kCodecFailed;
            packets_.push_back(packet);
        }
        const int received = avcodec_receive_packet(codec_, packets_[kept_]);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return CVideoEncoder::kDone;
        if (received < 0)
            return CVideoEncoder::kCodecFailed;
        ++kept_;
    }
}

int CEncodeLane::Wait() { return worker_.Wait(); }

int CEncodeLane::WritePackets(AVFormatContext* format, const AVStream* stream)
{
    for (size_t i = 0; i < kept_; ++i) {
        AVPacket* packet = packets_[i];
        av_packet_rescale_ts(packet, codec_->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer takes the packet's data, on failure too.
        if (av_interleaved_write_frame(format, packet) < 0) {
            kept_ = i + 1;
            DropPackets();
            return CVideoEncoder::kWriteFailed;
        }
    }
    kept_ = 0;
    return CVideoEncoder::kDone;
}

void CEncodeLane::DropPackets()
{
    for (size_t i = 0; i < kept_; ++i)
        av_packet_unref(packets_[i]);
    kept_ = 0;
}
