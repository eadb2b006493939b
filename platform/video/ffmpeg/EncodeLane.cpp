/*
 * Runs one codec context on a worker thread, using a ring of kPictures slots. Picture hands out
 * the next slot's picture to fill, Encode queues it and advances queued_, and Collect waits for
 * the job, writes that slot's packets and advances collected_. The caller must call Collect in the
 * order it called Encode, and keep no more than kPictures frames between the two counters.
 */
#include "platform/video/EncodeLane.h"

#include "platform/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

int NewBuffer(AVFrame* picture, const AVCodecContext* codec)
{
    picture->format = codec->pix_fmt;
    picture->width = codec->width;
    picture->height = codec->height;
    return av_frame_get_buffer(picture, 0) < 0 ? CVideoEncoder::kCodecFailed : CVideoEncoder::kDone;
}

} // namespace

CEncodeLane::CEncodeLane(AVCodecContext* codec) : codec_(codec) {}

CEncodeLane::~CEncodeLane()
{
    // The jobs must not code into what is freed below.
    worker_.StopThread();
    for (Slot& slot : slots_) {
        for (AVPacket*& packet : slot.packets)
            av_packet_free(&packet);
        av_frame_free(&slot.picture);
    }
    avcodec_free_context(&codec_);
}

int CEncodeLane::OpenPictures()
{
    for (Slot& slot : slots_) {
        slot.picture = av_frame_alloc();
        if (slot.picture == nullptr || NewBuffer(slot.picture, codec_) != CVideoEncoder::kDone)
            return CVideoEncoder::kCodecFailed;
    }
    return CVideoEncoder::kDone;
}

AVFrame* CEncodeLane::Picture()
{
    AVFrame* picture = slots_[queued_ % kPictures].picture;
    if (av_frame_is_writable(picture))
        return picture;
    // The codec still holds it (FFV1 keeps the picture it coded last until
    // it codes the next): a fresh buffer, since copying the old one into it
    // would be wasted.
    av_frame_unref(picture);
    return NewBuffer(picture, codec_) == CVideoEncoder::kDone ? picture : nullptr;
}

void CEncodeLane::Encode(bool drain)
{
    Slot& slot = slots_[queued_ % kPictures];
    // A null picture makes avcodec_send_frame start draining the codec, so Code then receives
    // everything the codec still holds.
    const AVFrame* picture = drain ? nullptr : slot.picture;
    ++queued_;
    // The job refers to the slot itself, so the slot's packets must stay untouched until Collect
    // has waited for this job.
    worker_.Run([this, &slot, picture] { return Code(slot, picture); });
}

int CEncodeLane::Code(Slot& slot, const AVFrame* picture)
{
    if (avcodec_send_frame(codec_, picture) < 0)
        return CVideoEncoder::kCodecFailed;
    // Packets from earlier frames are reused: kept counts those filled, and a new one is added
    // only when all are in use. EAGAIN means the codec wants more input, and EOF means a drain is
    // done.
    for (;;) {
        if (slot.kept == slot.packets.size()) {
            AVPacket* packet = av_packet_alloc();
            if (packet == nullptr)
                return CVideoEncoder::kCodecFailed;
            slot.packets.push_back(packet);
        }
        const int received = avcodec_receive_packet(codec_, slot.packets[slot.kept]);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return CVideoEncoder::kDone;
        if (received < 0)
            return CVideoEncoder::kCodecFailed;
        ++slot.kept;
    }
}

int CEncodeLane::Collect(AVFormatContext* format, const AVStream* stream)
{
    Slot& slot = slots_[collected_ % kPictures];
    ++collected_;
    const int result = worker_.Wait();
    if (result != CVideoEncoder::kDone) {
        Drop(slot);
        return result;
    }
    for (size_t i = 0; i < slot.kept; ++i) {
        AVPacket* packet = slot.packets[i];
        // The muxer may change the stream's time base when it writes the header, so codec stamps
        // in 1/40 s are converted; for example, frame 40 becomes 1000 in a 1/1000 base.
        av_packet_rescale_ts(packet, codec_->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer takes the packet's data, on failure too.
        if (av_interleaved_write_frame(format, packet) < 0) {
            slot.kept = i + 1;
            Drop(slot);
            return CVideoEncoder::kWriteFailed;
        }
    }
    slot.kept = 0;
    return CVideoEncoder::kDone;
}

void CEncodeLane::DropAll()
{
    // Waits for every job still queued so none codes into a slot being emptied, and leaves
    // collected_ equal to queued_.
    while (collected_ < queued_) {
        worker_.Wait();
        Drop(slots_[collected_ % kPictures]);
        ++collected_;
    }
}

void CEncodeLane::Drop(Slot& slot)
{
    for (size_t i = 0; i < slot.kept; ++i)
        av_packet_unref(slot.packets[i]);
    slot.kept = 0;
}
