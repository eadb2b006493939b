/*
 * Encodes video with FFmpeg. Open builds the muxer for the container named by the file, one codec
 * context per lane, the temporary file with its header, and each lane's pictures, plus a scaler
 * when the codec wants YUV. Write gives frame n to lane n modulo the lane count, first collecting
 * the frame that last used that lane's slot, so packets reach the muxer in frame order. Close
 * collects the rest, flushes each lane and writes the trailer, and Finish renames or removes the
 * temporary file. A failed collect sets failed_ and cuts frames_ back, and later writes are
 * refused.
 */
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
    bool framesOnTheirOwn = false; // nothing carries from one frame to the next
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
        // Lossless on the game's own pixels, without a colour conversion;
        // every frame a key frame, which resets every coding state.
        return {AV_CODEC_ID_FFV1, nullptr, AV_PIX_FMT_BGR0, true};
    }
}

constexpr int kMjpegDefaultQuality = 90;
constexpr int kWorstMjpegScale = 31;
constexpr int kWorstH264Crf = 51;

// Quality 100 is the finest quantiser scale 1, quality 0 the coarsest.
int MjpegScale(int quality)
{
    const int q = quality < 0 ? kMjpegDefaultQuality : quality;
    // With kMaxQuality 100, quality 100 gives 1 + 0 = 1 and quality 0 gives 1 + 100 × 30 / 100 =
    // 31. An unset quality (below 0) uses 90, which gives 1 + 10 × 30 / 100 = 4 after integer
    // division.
    return 1 + (VideoCompression::kMaxQuality - q) * (kWorstMjpegScale - 1) / VideoCompression::kMaxQuality;
}

void SetQuality(AVCodecContext* context, const VideoCompression& compression, AVDictionary** options)
{
    if (compression.dataRate > 0) {
        // A data rate takes precedence over quality and is read as kilobytes per second, so 500
        // gives 4 000 000 bits per second.
        context->bit_rate = static_cast<int64_t>(compression.dataRate) * 8000;
        return;
    }
    if (compression.codec == VideoCodec::Mjpeg) {
        // A fixed quantiser scale for every frame, given as a lambda; qmin 1 lets scale 1 be used.
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->qmin = 1;
        context->global_quality = FF_QP2LAMBDA * MjpegScale(compression.quality);
    } else if (compression.codec == VideoCodec::H264 && compression.quality >= 0) {
        // Quality 100 is lossless.
        const int crf = (VideoCompression::kMaxQuality - compression.quality) * kWorstH264Crf / VideoCompression::kMaxQuality;
        // Quality 50 gives 50 × 51 / 100 = 25 and quality 0 gives the worst crf, 51; with no
        // quality set, libx264 keeps its own default.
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
        // Version 3 in four slices, as the files have always been made. The
        // slices code one after the other: whole frames code in parallel on
        // the lanes, with no hand-off between threads inside a frame.
        av_dict_set(options, "level", "3", 0);
        av_dict_set(options, "slices", "4", 0);
        context->thread_count = 1;
    }
}

// A context for the codec with the user's settings, opened; null when the
// codec refuses them.
AVCodecContext* OpenContext(const AVCodec* codec, const CodecSetup& setup, const VideoCompression& compression,
                            bool globalHeader)
{
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr)
        return nullptr;
    context->width = CVideoEncoder::kWidth;
    context->height = CVideoEncoder::kHeight;
    context->pix_fmt = setup.format;
    context->time_base = {1, CVideoEncoder::kFramesPerSecond};
    context->framerate = {CVideoEncoder::kFramesPerSecond, 1};
    // Containers such as MP4 and Matroska want the codec headers in the stream header rather than
    // in the first packet.
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    SetCodecOptions(context, compression, &options);
    const int opened = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    // avcodec_free_context sets context to null, so the caller sees the refusal as a null result.
    if (opened < 0)
        avcodec_free_context(&context);
    return context;
}

} // namespace

CVideoEncoder::CVideoEncoder(int lanes) : maxLanes_(std::max(lanes, 1)) {}

CVideoEncoder::~CVideoEncoder() { Close(); }

int CVideoEncoder::Open(const std::string& fileName, const VideoCompression& compression)
{
    Close();
    frames_ = 0;
    fileName_ = fileName;
    tempName_ = ReplacementTempName(fileName);
    // Failures come back as results; the library's own messages stay unseen.
    av_log_set_level(AV_LOG_QUIET);
    // The container is picked from the real name, while the bytes go to the temporary name that
    // OpenFile opens; format_ is cleared so that IsOpen stays false.
    if (avformat_alloc_output_context2(&format_, nullptr, FormatNameOf(ContainerOf(fileName)), fileName.c_str()) < 0) {
        format_ = nullptr;
        return kFileFailed;
    }
    int result = OpenCodec(compression);
    if (result == kDone)
        result = OpenFile(fileName);
    if (result == kDone)
        result = OpenPictures();
    if (result != kDone) {
        // A non-null pb means the temporary file was created; Release closes it before it is
        // removed.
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
    stream_ = avformat_new_stream(format_, nullptr);
    if (stream_ == nullptr)
        return kCodecFailed;
    const bool globalHeader = (format_->oformat->flags & AVFMT_GLOBALHEADER) != 0;
    // Only FFV1 is marked as coding frames on their own, so only it gets several lanes, each
    // context coding whole frames independently. Lanes made before a refusal stay in lanes_ and
    // are freed by Release in Open.
    const int lanes = setup.framesOnTheirOwn ? maxLanes_ : 1;
    for (int i = 0; i < lanes; ++i) {
        AVCodecContext* context = OpenContext(codec, setup, compression, globalHeader);
        if (context == nullptr)
            return kCodecFailed;
        lanes_.push_back(std::make_unique<CEncodeLane>(context));
    }
    // Every lane's context has the same settings and headers.
    const AVCodecContext* first = lanes_.front()->Codec();
    if (avcodec_parameters_from_context(stream_->codecpar, first) < 0)
        return kCodecFailed;
    stream_->time_base = first->time_base;
    stream_->avg_frame_rate = first->framerate;
    stream_->r_frame_rate = first->framerate;
    av_dict_set(&stream_->metadata, "title", kStreamName, 0);
    av_dict_set(&stream_->metadata, "handler_name", kStreamName, 0);
    // Raw video stores BGRA with its alpha byte, whereas FFV1's BGR0 ignores the fourth byte.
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

int CVideoEncoder::OpenPictures()
{
    for (const std::unique_ptr<CEncodeLane>& lane : lanes_) {
        const int result = lane->OpenPictures();
        if (result != kDone)
            return result;
    }
    const AVPixelFormat format = lanes_.front()->Codec()->pix_fmt;
    // BGR0 lies in memory as BGRA does, so both are copied row by row; only the YUV formats of
    // MJPEG and H.264 need the scaler.
    if (format != kPictureFormat && format != AV_PIX_FMT_BGR0) {
        scaler_ = sws_getContext(kWidth, kHeight, kPictureFormat, kWidth, kHeight, format, SWS_BILINEAR, nullptr,
                                 nullptr, nullptr);
        if (scaler_ == nullptr)
            return kCodecFailed;
    }
    return kDone;
}

int CVideoEncoder::Write(const uint32_t* pixels, int rowPixels)
{
    if (!IsOpen() || failed_)
        return kWriteFailed;
    // The frame that had this frame's picture is written first.
    const int previous = Collect(frames_ - FramesInFlight());
    if (previous != kDone)
        return previous;
    CEncodeLane& lane = LaneOf(frames_);
    AVFrame* picture = lane.Picture();
    if (picture == nullptr)
        return kCodecFailed;
    FillPicture(picture, pixels, rowPixels);
    // pts counts frames in the codec's 1/40 s time base, so frame 40 falls at one second.
    picture->pts = frames_;
    ++frames_;
    lane.Encode(false);
    return kDone;
}

int32_t CVideoEncoder::FramesInFlight() const
{
    return static_cast<int32_t>(lanes_.size()) * CEncodeLane::kPictures;
}

int CVideoEncoder::Collect(int32_t frame)
{
    if (frame < 0)
        return kDone;
    const int result = LaneOf(frame).Collect(format_, stream_);
    if (result != kDone) {
        // The frames after it never reach the file.
        failed_ = true;
        // frames_ becomes the count written before the failing frame, which Finish uses to drop an
        // empty video; frames already queued after it are waited for and discarded.
        frames_ = frame;
        for (const std::unique_ptr<CEncodeLane>& lane : lanes_)
            lane->DropAll();
    }
    return result;
}

int CVideoEncoder::Drain()
{
    // Only the last FramesInFlight() frames can still be uncollected; Collect skips those numbered
    // below 0.
    for (int32_t frame = frames_ - FramesInFlight(); frame < frames_; ++frame) {
        const int result = Collect(frame);
        if (result != kDone)
            return result;
    }
    for (const std::unique_ptr<CEncodeLane>& lane : lanes_) {
        // A null picture flushes each lane's codec, and the remaining packets are written lane by
        // lane.
        lane->Encode(true);
        const int result = lane->Collect(format_, stream_);
        if (result != kDone)
            return result;
    }
    return kDone;
}

void CVideoEncoder::FillPicture(AVFrame* picture, const uint32_t* pixels, int rowPixels)
{
    if (scaler_ != nullptr) {
        const uint8_t* source[] = {reinterpret_cast<const uint8_t*>(pixels)};
        const int sourceStride[] = {rowPixels * 4};
        sws_scale(scaler_, source, sourceStride, 0, kHeight, picture->data, picture->linesize);
        return;
    }
    for (int y = 0; y < kHeight; ++y) {
        const uint32_t* from = pixels + static_cast<ptrdiff_t>(y) * rowPixels;
        // Rows are copied one by one because the picture's linesize may exceed the 1280 bytes of a
        // row.
        auto* to = reinterpret_cast<uint32_t*>(picture->data[0] + static_cast<ptrdiff_t>(y) * picture->linesize[0]);
        if (opaque_) {
            // Setting the top byte makes alpha 0xFF; for example, 0x00123456 becomes 0xFF123456.
            for (int x = 0; x < kWidth; ++x)
                to[x] = from[x] | 0xFF000000u;
        } else {
            std::memcpy(to, from, kWidth * sizeof(uint32_t));
        }
    }
}

int CVideoEncoder::Close()
{
    if (!IsOpen())
        return kDone;
    int result = kDone;
    if (headerWritten_) {
        // After a failure the lanes have already been emptied, so only the trailer is written.
        if (!failed_)
            result = Drain();
        if (av_write_trailer(format_) < 0 && result == kDone)
            result = kWriteFailed;
    }
    if (avio_closep(&format_->pb) < 0 && result == kDone)
        result = kWriteFailed;
    // failed is read before Release, which clears failed_; Release leaves frames_ and the names
    // that Finish uses.
    const bool failed = failed_ || result != kDone;
    Release();
    return Finish(failed ? kWriteFailed : kDone);
}

int CVideoEncoder::Finish(int result)
{
    std::error_code error;
    const bool replaces = std::filesystem::exists(fileName_, error);
    // A video with no frames is removed even when coding succeeded, and kDone is returned; a
    // failed one survives only when no file of that name exists.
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
    // Closes the temporary file when Open failed after creating it; after Close, avio_closep has
    // already set pb to null.
    if (format_ != nullptr && format_->pb != nullptr)
        avio_closep(&format_->pb);
    sws_freeContext(scaler_);
    // Destroying the lanes stops their threads and frees their codec contexts.
    lanes_.clear();
    avformat_free_context(format_);
    format_ = nullptr;
    stream_ = nullptr;
    scaler_ = nullptr;
    headerWritten_ = false;
    failed_ = false;
}
