/*
 * Wraps a PCM decoder as a reader that counts the bytes delivered against a size capped to 32 bits
 * and loops by seeking back to frame 0.
 */
#include "sound/DecodedReader.h"

#include <algorithm>
#include <limits>
#include <utility>

bool CDecodedReader::Accept(std::unique_ptr<IPcmDecoder> decoder) {
    const uint64_t size = decoder->GetSizeBytes();
    if (size > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    decoder_ = std::move(decoder);
    size_ = static_cast<uint32_t>(size);
    delivered_ = 0;
    return true;
}

uint32_t CDecodedReader::Read(void* buffer, uint32_t bytes) {
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < bytes) {
        if (delivered_ == size_) {
            // At the end a non-looping or empty stream stops; a looping one seeks to 0, and a
            // failed seek also ends the read short.
            if (!loop_ || size_ == 0 || !SetPos(0)) {
                break;
            }
        }
        const uint32_t wanted = std::min(bytes - done, size_ - delivered_);
        const uint32_t got = decoder_->Read(out + done, wanted);
        if (got == 0) {
            // A damaged file ends early: what it held is its length, with
            // no silence made up to the size its header promised.
            size_ = delivered_;
            continue;
        }
        done += got;
        delivered_ += got;
    }
    return done;
}

bool CDecodedReader::SetPos(uint32_t byteOffset) {
    // The offset is clamped to the size and rounded down to a whole frame: with a 4-byte block,
    // 4098 gives frame 1024 and delivered_ 4096.
    const uint32_t frame = std::min(byteOffset, size_) / GetFormat().BlockAlign();
    if (!decoder_->SeekFrame(frame)) {
        return false;
    }
    delivered_ = frame * GetFormat().BlockAlign();
    return true;
}

bool CDecodedReader::SetLoop(bool loop) { return std::exchange(loop_, loop); }
