/*
 * Wraps libsndfile as a 16-bit decoder that either opens a file by path or presents an in-memory
 * wave source as a RIFF WAVE file. In the second case the virtual file is a header built here
 * followed by the source's data, served through callbacks that keep their own position_. Either
 * Open fills info_ and TakeFormat checks it. Read, SeekFrame and GetSizeBytes then work in whole
 * frames of that format.
 */
#include "sound/SndfileDecoder.h"

#include <algorithm>
#include <cstring>

#include "sound/SoundSource.h"

namespace {

// Writes a RIFF chunk header: four tag bytes, then the size little-endian, low byte first, so 16
// becomes 0x10, 0, 0, 0.
void Append(std::vector<uint8_t>& out, const char* tag, uint32_t size) {
    out.insert(out.end(), tag, tag + 4);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(size >> (8 * i)));
    }
}

std::vector<uint8_t> WaveHeader(const WaveFormat& format, uint32_t dataSize) {
    std::vector<uint8_t> body = format.ChunkBytes();
    // RIFF chunks are padded to an even length, so an odd fmt body gets a zero byte.
    if (body.size() % 2 != 0) {
        body.push_back(0);
    }
    std::vector<uint8_t> header;
    // The RIFF size counts everything after its own 8 bytes: WAVE (4), the fmt header (8), the
    // body, the data header (8) and the data; a 16-byte body with 1000 data bytes gives 1036.
    Append(header, "RIFF", static_cast<uint32_t>(4 + 8 + body.size() + 8) + dataSize);
    header.insert(header.end(), {'W', 'A', 'V', 'E'});
    Append(header, "fmt ", static_cast<uint32_t>(body.size()));
    header.insert(header.end(), body.begin(), body.end());
    Append(header, "data", dataSize);
    return header;
}

} // namespace

SndfileDecoder::~SndfileDecoder() {
    if (file_ != nullptr) {
        sf_close(file_);
    }
}

bool SndfileDecoder::OpenFile(const std::string& path) {
    file_ = sf_open(path.c_str(), SFM_READ, &info_);
    return TakeFormat();
}

bool SndfileDecoder::OpenSource(ISoundSource& source) {
    source_ = &source;
    header_ = WaveHeader(source.GetFormat(), source.GetSize());
    // One static callback table serves every instance, each told apart by the this pointer that
    // libsndfile passes back; the write slot is null because the file is only read.
    static SF_VIRTUAL_IO io = {&VirtualLength, &VirtualSeek, &VirtualRead, nullptr, &VirtualTell};
    file_ = sf_open_virtual(&io, SFM_READ, &info_, this);
    return TakeFormat();
}

bool SndfileDecoder::TakeFormat() {
    // Only mono or stereo with a positive rate and a known frame count is taken; a null file_
    // means libsndfile refused the file.
    if (file_ == nullptr || info_.channels < 1 || info_.channels > 2 || info_.samplerate <= 0 || info_.frames < 0) {
        return false;
    }
    // The output is 16-bit whatever the file holds, because Read decodes through sf_readf_short.
    format_ = SoundBufferFormat{info_.samplerate, info_.channels, 16};
    return format_.IsSupported();
}

// Frame count times frame size: 44100 stereo 16-bit frames give 176400 bytes.
uint64_t SndfileDecoder::GetSizeBytes() { return static_cast<uint64_t>(info_.frames) * format_.BlockAlign(); }

uint32_t SndfileDecoder::Read(void* buffer, uint32_t bytes) {
    // The request is rounded down to whole frames, and a negative count from libsndfile counts as
    // nothing read.
    const sf_count_t frames = sf_readf_short(file_, static_cast<short*>(buffer), bytes / format_.BlockAlign());
    return static_cast<uint32_t>(std::max<sf_count_t>(frames, 0) * format_.BlockAlign());
}

bool SndfileDecoder::SeekFrame(uint64_t frame) {
    return sf_seek(file_, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

sf_count_t SndfileDecoder::VirtualLength(void* self) {
    auto* d = static_cast<SndfileDecoder*>(self);
    return static_cast<sf_count_t>(d->header_.size() + d->source_->GetSize());
}

sf_count_t SndfileDecoder::VirtualSeek(sf_count_t offset, int whence, void* self) {
    auto* d = static_cast<SndfileDecoder*>(self);
    // SEEK_END counts from the virtual length, and the result is clamped so that no seek leaves
    // the virtual file.
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d->position_ : VirtualLength(self);
    d->position_ = std::clamp<sf_count_t>(base + offset, 0, VirtualLength(self));
    return d->position_;
}

sf_count_t SndfileDecoder::VirtualRead(void* out, sf_count_t count, void* self) {
    auto* d = static_cast<SndfileDecoder*>(self);
    auto* bytes = static_cast<uint8_t*>(out);
    const sf_count_t headerSize = static_cast<sf_count_t>(d->header_.size());
    sf_count_t done = 0;
    // Bytes inside the header come from header_; whatever the request still wants comes from the
    // source.
    if (d->position_ < headerSize) {
        done = std::min(count, headerSize - d->position_);
        std::memcpy(bytes, d->header_.data() + d->position_, static_cast<size_t>(done));
        d->position_ += done;
    }
    if (done < count) {
        // The source moves only when its position differs from the virtual one, and it needs a
        // Reset first because its Seek counts from the current place.
        const uint32_t dataPos = static_cast<uint32_t>(d->position_ - headerSize);
        if (d->source_->GetPos() != dataPos) {
            d->source_->Reset();
            d->source_->Seek(dataPos);
        }
        // The count is capped at UINT32_MAX because the source reads 32-bit counts; a short read
        // from the source is passed on as it is.
        const uint32_t wanted = static_cast<uint32_t>(std::min<sf_count_t>(count - done, UINT32_MAX));
        const uint32_t got = d->source_->Read(bytes + done, wanted);
        done += got;
        d->position_ += got;
    }
    return done;
}

sf_count_t SndfileDecoder::VirtualTell(void* self) { return static_cast<SndfileDecoder*>(self)->position_; }
