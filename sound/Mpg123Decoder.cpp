#include "sound/Mpg123Decoder.h"

#include <algorithm>
#include <cstdio>

#include "sound/SoundSource.h"

Mpg123Decoder::~Mpg123Decoder() {
    if (handle_ != nullptr) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

bool Mpg123Decoder::Open(ISoundSource& source) {
    source_ = &source;
    handle_ = mpg123_new(nullptr, nullptr);
    if (handle_ == nullptr) {
        return false;
    }
    // Gapless: the encoder's delay and padding, from the LAME tag, are cut.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // 16-bit output at the stream's own rate and channel count.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_replace_reader_handle(handle_, &SourceRead, &SourceSeek, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, this) != MPG123_OK ||
        mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) {
        return false;
    }
    format_ = SoundBufferFormat{static_cast<int>(rate), channels, 16};
    // Without a Xing or Info frame the length would be a guess from the
    // first frame's bit rate; a scan of the frame headers makes it exact.
    // A damaged file the scan gives up on keeps the guess, which the
    // reader corrects when the decoder ends early.
    mpg123_scan(handle_);
    return format_.IsSupported();
}

// The exact decoded length (the scan and the LAME tag's gapless figures).
uint64_t Mpg123Decoder::GetSizeBytes() {
    const off_t samples = mpg123_length(handle_);
    return samples > 0 ? static_cast<uint64_t>(samples) * format_.BlockAlign() : 0;
}

uint32_t Mpg123Decoder::Read(void* buffer, uint32_t bytes) {
    const size_t wanted = bytes - bytes % format_.BlockAlign();
    size_t done = 0;
    while (done < wanted) {
        size_t got = 0;
        const int result = mpg123_read(handle_, static_cast<unsigned char*>(buffer) + done, wanted - done, &got);
        done += got;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle_, &rate, &channels, &encoding);
            // A change of format midway ends the stream.
            if (rate != format_.sampleRate || channels != format_.channels) {
                break;
            }
        } else if (result != MPG123_OK) {
            break;
        }
    }
    return static_cast<uint32_t>(done - done % format_.BlockAlign());
}

bool Mpg123Decoder::SeekFrame(uint64_t frame) {
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

ssize_t Mpg123Decoder::SourceRead(void* self, void* out, size_t bytes) {
    auto* d = static_cast<Mpg123Decoder*>(self);
    return d->source_->Read(out, static_cast<uint32_t>(std::min<size_t>(bytes, UINT32_MAX)));
}

off_t Mpg123Decoder::SourceSeek(void* self, off_t offset, int whence) {
    ISoundSource& source = *static_cast<Mpg123Decoder*>(self)->source_;
    if (whence != SEEK_CUR) {
        source.Reset();
        offset += whence == SEEK_END ? static_cast<off_t>(source.GetSize()) : 0;
    }
    return source.Seek(offset) ? static_cast<off_t>(source.GetPos()) : -1;
}
