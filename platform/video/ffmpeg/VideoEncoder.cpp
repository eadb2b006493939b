#include "platform/video/VideoEncoder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/FileReplace.h"
#include "data/Paths.h"
#include "platform/video/VideoContainer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

// The game's pixels 0xAARRGGBB lie in memory as blue, green, red, alpha.
constexpr AVPixelFormat kPictureFormat = AV_PIX_FMT_BGRA;

struct CodecSetup {
    AVCodecID id;
    const char* encoder; // a named encoder, else the default one for the id
    AVPixelFormat format;
};

CodecSetup SetupFor(VideoCodec codec)
{
    switch (codec) {
    case VideoCodec::Mjpeg:
        return {AV_CODEC_ID_MJPEG, nullptr, AV_PIX_FMT_YUVJ420P};
    case VideoCodec::H264:
        return {AV_CODEC_ID_H264, "libx264", AV_PIX_FMT_YUV420P};
    case VideoCodec::Raw:
        return {AV_CODEC_ID_RAWVIDEO, nullptr, AV_PIX_FMT_BGRA};
    default:
        // Lossless on the game's own pixels, without a colour conversion.
        return {AV_CODEC_ID_FFV1, nullptr, AV_PIX_FMT_BGR0};
    }
}

constexpr int kMjpegDefaultQuality = 90;
constexpr int kMaxQuality = 100;
constexpr int kWorstMjpegScale = 31;
constexpr int kWorstH264Crf = 51;

// Quality 100 is the finest quantiser scale 1, quality 0 the coarsest.
int MjpegScale(int quality)
{
    const int q = quality < 0 ? kMjpegDefaultQuality : quality;
    return 1 + (kMaxQuality - q) * (kWorstMjpegScale - 1) / kMaxQuality;
}

void SetQuality(AVCodecContext* context, const VideoCompression& compression, AVDictionary** options)
{
    if (compression.dataRate > 0) {
        context->bit_rate = static_cast<int64_t>(compression.dataRate) * 8000;
        return;
    }
    if (compression.codec == VideoCodec::Mjpeg) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->qmin = 1;
        context->global_quality = FF_QP2LAMBDA * MjpegScale(compression.quality);
    } else if (compression.codec == VideoCodec::H264 && compression.quality >= 0) {
        // Quality 100 is lossless.
        const int crf = (kMaxQuality - compression.quality) * kWorstH264Crf / kMaxQuality;
        av_dict_set_int(options, "crf", crf, 0);
    }
}

// Every frame a key frame, except where a codec with inter frames was given
// its interval. No reordered frames: AVI has no time stamps.
void SetKeyFrames(AVCodecContext* context, const VideoCompression& compression)
{
    if (!TraitsOf(compression.codec).hasKeyFrames)
        context->gop_size = 1;
    else if (compression.keyFrameEvery > 0)
        context->gop_size = compression.keyFrameEvery;
    context->max_b_frames = 0;
}

void SetCodecOptions(AVCodecContext* context, const VideoCompression& compression, AVDictionary** options)
{
    SetKeyFrames(context, compression);
    SetQuality(context, compression, options);
    if (compression.codec == VideoCodec::H264)
        av_dict_set(options, "preset", "veryfast", 0);
    if (compression.codec == VideoCodec::Ffv1) {
        // Version 3 cuts the picture into slices that code in parallel.
        av_dict_set(options, "level", "3", 0);
        av_dict_set(options, "slices", "4", 0);
        context->thread_count = 0;
    }
}

} // namespace

CVideoEncoder::~CVideoEncoder() { Close(); }

int CVideoEncoder::Open(const std::string& fileName, const VideoCompression& compression)
{
    Close();
    frames_ = 0;
    fileName_ = fileName;
    tempName_ = ReplacementTempName(fileName);
    // Failures come back as results; the library's own messages stay unseen.
    av_log_set_level(AV_LOG_QUIET);
    if (avformat_alloc_output_context2(&format_, nullptr, FormatNameOf(ContainerOf(fileName)), fileName.c_str()) < 0) {
        format_ = nullptr;
        return kFileFailed;
    }
    int result = OpenCodec(compression);
    if (result == kDone)
        result = OpenFile(fileName);
    if (result == kDone)
        result = OpenFrame();
    if (result != kDone) {
        const bool created = format_->pb != nullptr;
        Release();
        if (created)
            std::remove(tempName_.c_str());
    }
    return result;
}

int CVideoEncoder::OpenCodec(const VideoCompression& compression)
{
    const CodecSetup setup = SetupFor(compression.codec);
    const AVCodec* codec = setup.encoder != nullptr ? avcodec_find_encoder_by_name(setup.encoder)
                                                    : avcodec_find_encoder(setup.id);
    if (codec == nullptr)
        return kNoCodec;
    codec_ = avcodec_alloc_context3(codec);
    stream_ = avformat_new_stream(format_, nullptr);
    if (codec_ == nullptr || stream_ == nullptr)
        return kCodecFailed;
    codec_->width = kWidth;
    codec_->height = kHeight;
    codec_->pix_fmt = setup.format;
    codec_->time_base = {1, kFramesPerSecond};
    codec_->framerate = {kFramesPerSecond, 1};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
        codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    SetCodecOptions(codec_, compression, &options);
    const int opened = avcodec_open2(codec_, codec, &options);
    av_dict_free(&options);
    if (opened < 0 || avcodec_parameters_from_context(stream_->codecpar, codec_) < 0)
        return kCodecFailed;
    stream_->time_base = codec_->time_base;
    stream_->avg_frame_rate = codec_->framerate;
    stream_->r_frame_rate = codec_->framerate;
    av_dict_set(&stream_->metadata, "title", kStreamName, 0);
    av_dict_set(&stream_->metadata, "handler_name", kStreamName, 0);
    opaque_ = setup.format == AV_PIX_FMT_BGRA;
    return kDone;
}

int CVideoEncoder::OpenFile(const std::string& fileName)
{
    // A folder of that name could never be replaced: fail before the work.
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error))
        return kFileFailed;
    if (avio_open(&format_->pb, tempName_.c_str(), AVIO_FLAG_WRITE) < 0)
        return kFileFailed;
    if (avformat_write_header(format_, nullptr) < 0)
        return kFileFailed;
    headerWritten_ = true;
    return kDone;
}

int CVideoEncoder::OpenFrame()
{
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (frame_ == nullptr || packet_ == nullptr)
        return kCodecFailed;
    frame_->format = codec_->pix_fmt;
    frame_->width = kWidth;
    frame_->height = kHeight;
    if (av_frame_get_buffer(frame_, 0) < 0)
        return kCodecFailed;
    if (codec_->pix_fmt != kPictureFormat && codec_->pix_fmt != AV_PIX_FMT_BGR0) {
        scaler_ = sws_getContext(kWidth, kHeight, kPictureFormat, kWidth, kHeight, codec_->pix_fmt, SWS_BILINEAR,
                                 nullptr, nullptr, nullptr);
        if (scaler_ == nullptr)
            return kCodecFailed;
    }
    return kDone;
}

int CVideoEncoder::Write(const uint32_t* pixels, int rowPixels)
{
    if (!IsOpen() || failed_)
        return kWriteFailed;
    const int previous = FinishEncoding();
    if (previous != kDone)
        return previous;
    // The encoder may still hold the last frame's buffer.
    if (av_frame_make_writable(frame_) < 0)
        return kCodecFailed;
    FillFrame(pixels, rowPixels);
    frame_->pts = frames_;
    ++frames_;
    worker_.Run([this] { return Encode(frame_); });
    return kDone;
}

int CVideoEncoder::FinishEncoding()
{
    const int result = worker_.Wait();
    if (result != kDone) {
        // That frame never reached the file.
        --frames_;
        failed_ = true;
    }
    return result;
}

void CVideoEncoder::FillFrame(const uint32_t* pixels, int rowPixels)
{
    if (scaler_ != nullptr) {
        const uint8_t* source[] = {reinterpret_cast<const uint8_t*>(pixels)};
        const int sourceStride[] = {rowPixels * 4};
        sws_scale(scaler_, source, sourceStride, 0, kHeight, frame_->data, frame_->linesize);
        return;
    }
    for (int y = 0; y < kHeight; ++y) {
        const uint32_t* from = pixels + static_cast<ptrdiff_t>(y) * rowPixels;
        auto* to = reinterpret_cast<uint32_t*>(frame_->data[0] + static_cast<ptrdiff_t>(y) * frame_->linesize[0]);
        if (opaque_) {
            for (int x = 0; x < kWidth; ++x)
                to[x] = from[x] | 0xFF000000u;
        } else {
            std::memcpy(to, from, kWidth * sizeof(uint32_t));
        }
    }
}

int CVideoEncoder::Encode(const AVFrame* frame)
{
    if (avcodec_send_frame(codec_, frame) < 0)
        return kCodecFailed;
    for (;;) {
        const int received = avcodec_receive_packet(codec_, packet_);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return kDone;
        if (received < 0)
            return kCodecFailed;
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        if (av_interleaved_write_frame(format_, packet_) < 0)
            return kWriteFailed;
    }
}

int CVideoEncoder::Close()
{
    if (!IsOpen())
        return kDone;
    int result = FinishEncoding();
    if (headerWritten_) {
        if (!failed_)
            result = Encode(nullptr);
        if (av_write_trailer(format_) < 0 && result == kDone)
            result = kWriteFailed;
    }
    if (avio_closep(&format_->pb) < 0 && result == kDone)
        result = kWriteFailed;
    const bool failed = failed_ || result != kDone;
    Release();
    return Finish(failed ? kWriteFailed : kDone);
}

int CVideoEncoder::Finish(int result)
{
    std::error_code error;
    const bool replaces = std::filesystem::exists(fileName_, error);
    if (frames_ == 0 || (result != kDone && replaces)) {
        std::remove(tempName_.c_str());
        return result;
    }
    if (std::rename(tempName_.c_str(), fileName_.c_str()) != 0) {
        std::remove(tempName_.c_str());
        return kWriteFailed;
    }
    return result;
}

void CVideoEncoder::Release()
{
    if (format_ != nullptr && format_->pb != nullptr)
        avio_closep(&format_->pb);
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_free_context(format_);
    format_ = nullptr;
    stream_ = nullptr;
    scaler_ = nullptr;
    headerWritten_ = false;
    failed_ = false;
}
