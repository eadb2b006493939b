/*
 * Opens a video file with FFmpeg, picks its best video stream, decodes every packet of that stream
 * and turns each decoded picture into BGRA pixels held as 32-bit words in a DecodedVideo.
 * DecodeVideo binds a Decoder to the result, and Run records the stream's codec, title, size and
 * rates before reading packets. Each packet of the chosen stream goes to Decode, which hands every
 * frame the codec yields to Keep. An early return in Run leaves a partly filled result, with
 * opened still false when opening failed. MeanDifference compares two such frames row range by row
 * range.
 */
#include "tests/video/VideoDecoder.h"

#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

class Decoder {
public:
    explicit Decoder(DecodedVideo& video) : video_(video) {}
    // Runs whatever point Run reached, so some pointers may still be null; FFmpeg's free functions
    // accept null.
    ~Decoder() {
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&context_);
        avformat_close_input(&format_);
    }

    void Run(const std::string& path) {
        if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0) return;
        if (avformat_find_stream_info(format_, nullptr) < 0) return;
        const int index = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index < 0) return;
        const AVStream* stream = format_->streams[index];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        context_ = avcodec_alloc_context3(codec);
        if (codec == nullptr || avcodec_parameters_to_context(context_, stream->codecpar) < 0 ||
            avcodec_open2(context_, codec, nullptr) < 0)
            return;
        video_.opened = true;
        video_.codec = codec->name;
        // MP4 keeps a stream's name as its handler name.
        for (const char* key : {"handler_name", "title"}) {
            if (const AVDictionaryEntry* title = av_dict_get(stream->metadata, key, nullptr, 0))
                video_.streamTitle = title->value;
        }
        video_.width = stream->codecpar->width;
        video_.height = stream->codecpar->height;
        video_.timeBaseNum = stream->time_base.num;
        video_.timeBaseDen = stream->time_base.den;
        video_.frameRateNum = stream->avg_frame_rate.num;
        video_.frameRateDen = stream->avg_frame_rate.den;
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        // Packets of other streams are read too; each packet must be unreferenced before the next
        // read reuses it.
        while (av_read_frame(format_, packet_) >= 0) {
            if (packet_->stream_index == index) {
                // Counts packets, not frames, so its size can differ from frames when the codec
                // delays or drops pictures.
                video_.keyPackets.push_back((packet_->flags & AV_PKT_FLAG_KEY) != 0);
                Decode(packet_);
            }
            av_packet_unref(packet_);
        }
        // A null packet puts the codec into draining, releasing the frames it still holds back.
        Decode(nullptr);
    }

private:
    void Decode(const AVPacket* packet) {
        // A packet the codec refuses is counted and skipped; decoding goes on with the next one.
        if (avcodec_send_packet(context_, packet) < 0) {
            ++video_.decodeErrors;
            return;
        }
        while (avcodec_receive_frame(context_, frame_) == 0) Keep();
    }

    void Keep() {
        // The source and target sizes match, so only the pixel format changes; the cached context
        // is reused while size and format stay the same.
        scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                       static_cast<AVPixelFormat>(frame_->format), frame_->width, frame_->height,
                                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // Sized in size_t, so a 1920x1080 frame gives 2073600 words; on a little-endian machine
        // BGRA bytes read as 0xAARRGGBB.
        std::vector<uint32_t> pixels(static_cast<size_t>(frame_->width) * frame_->height);
        uint8_t* target[] = {reinterpret_cast<uint8_t*>(pixels.data())};
        // Rows are packed tightly at 4 bytes a pixel, for example 7680 bytes for a width of 1920.
        const int stride[] = {frame_->width * 4};
        sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, target, stride);
        video_.frames.push_back(std::move(pixels));
    }

    DecodedVideo& video_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* context_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
};

} // namespace

DecodedVideo DecodeVideo(const std::string& path) {
    DecodedVideo video;
    Decoder(video).Run(path);
    return video;
}

// Both vectors must hold at least lastRow * width pixels. Shifts 0, 8 and 16 take blue, green and
// red; alpha is skipped. For example, 0xFF102030 against 0xFF102035 gives (5+0+0)/3 ≈ 1.67 for one
// pixel.
double MeanDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int firstRow,
                      int lastRow) {
    double sum = 0.0;
    long count = 0;
    for (int y = firstRow; y < lastRow; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = a[static_cast<size_t>(y) * width + x];
            const uint32_t q = b[static_cast<size_t>(y) * width + x];
            for (int shift = 0; shift < 24; shift += 8) {
                sum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                ++count;
            }
        }
    }
    // An empty row range or a zero width yields 0 rather than dividing by zero.
    return count != 0 ? sum / count : 0.0;
}
