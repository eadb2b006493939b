/*
 * Software sound buffers for the mixer: each holds a ring of PCM bytes, converts the frames at its
 * play cursor to stereo float, resamples them when its frequency differs from the device rate, and
 * adds them into the mix with a gain that ramps toward each new volume. Callers fill the ring
 * through Lock and Unlock and steer it with Play, Stop, StopAt, FadeOut, volume and frequency,
 * while the mixer calls MixInto. lock_ guards the state both sides share.
 */
#include "sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/SoundMixer.h"

namespace {

// Volume is in hundredths of a decibel, so gain is 10^(volume/2000): -600 gives about 0.5 and 0
// gives 1.
float GainForVolume(int volume) {
    if (volume <= CSoundBuffer::kMinVolume) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// Writes interleaved stereo floats in [-1, 1); a mono sample goes to both channels, 8-bit samples
// are unsigned around 128 and 16-bit samples are signed little-endian.
template <int Channels, int Bits>
void ConvertFrames(const uint8_t* data, uint32_t first, uint32_t frames, float* out) {
    for (uint32_t f = 0; f < frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            const uint32_t index = (first + f) * Channels + (Channels == 2 ? c : 0);
            if constexpr (Bits == 8) {
                out[2 * f + c] = static_cast<float>(static_cast<int>(data[index]) - 128) * (1.0f / 128.0f);
            } else {
                // Bytes are put together low byte first, so the result does not depend on the
                // host's byte order.
                const auto sample = static_cast<int16_t>(data[2 * index] | (data[2 * index + 1] << 8));
                out[2 * f + c] = static_cast<float>(sample) * (1.0f / 32768.0f);
            }
        }
    }
}

} // namespace

bool SoundBufferFormat::IsSupported() const {
    return sampleRate >= 100 && sampleRate <= 200000 && (channels == 1 || channels == 2) &&
           (bitsPerSample == 8 || bitsPerSample == 16);
}

// The size is cut to whole frames: 1001 bytes of 16-bit stereo keep 1000, which is 250 frames.
CSoundBuffer::CSoundBuffer(CSoundMixer* mixer, const SoundBufferFormat& format, uint32_t bytes)
    : mixer_(mixer), format_(format), size_(bytes - bytes % format.BlockAlign()),
      frameCount_(size_ / format.BlockAlign()), data_(new uint8_t[size_]), frequency_(format.sampleRate) {
    // Silence: 8-bit samples are unsigned around 128.
    std::fill(data_.get(), data_.get() + size_, format.bitsPerSample == 8 ? 0x80 : 0);
    // A resampler is made here only when the buffer's rate differs from the mixer's; SetFrequency
    // makes one later if needed.
    if (frequency_ != mixer_->GetSampleRate()) {
        resampler_ = std::make_unique<CResampler>();
    }
    // Registered after the data and resampler are set up, since from here on the mixer may mix
    // this buffer.
    mixer_->AddBuffer(this);
}

CSoundBuffer::~CSoundBuffer() { mixer_->RemoveBuffer(this); }

int CSoundBuffer::Lock(uint32_t offset, uint32_t bytes, uint8_t** part1, uint32_t* bytes1, uint8_t** part2,
                       uint32_t* bytes2) {
    // Fails for an offset past the end or a request bigger than the whole ring; a request running
    // past the end wraps to the start.
    if (offset >= size_ || bytes > size_) {
        return 1;
    }
    // Size 1000, offset 900 and 300 bytes give a first part of 100 bytes at 900 and a second part
    // of 200 bytes at 0.
    const uint32_t first = std::min(bytes, size_ - offset);
    *part1 = data_.get() + offset;
    *bytes1 = first;
    *part2 = first < bytes ? data_.get() : nullptr;
    *bytes2 = bytes - first;
    return 0;
}

int CSoundBuffer::Unlock() {
    // Taking the lock orders the writes before the mixer's next read.
    std::lock_guard guard(lock_);
    return 0;
}

int CSoundBuffer::Play(bool looping) {
    std::lock_guard guard(lock_);
    // The resampler's history is cleared only when starting from stopped; calling Play on a
    // playing buffer keeps its filter state.
    if (!playing_ && resampler_ != nullptr) {
        resampler_->Reset();
    }
    playing_ = true;
    looping_ = looping;
    // Play clears any end mark and fade, and sets the gain straight to the current volume with no
    // ramp.
    endFrame_ = kNoEnd;
    stopWhenSilent_ = false;
    gain_ = targetGain_ = GainForVolume(volume_);
    return 0;
}

int CSoundBuffer::Stop() {
    std::lock_guard guard(lock_);
    playing_ = false;
    return 0;
}

bool CSoundBuffer::IsPlaying() const {
    std::lock_guard guard(lock_);
    return playing_;
}

void CSoundBuffer::StopAt(uint32_t offset) {
    std::lock_guard guard(lock_);
    // The end mark is clamped to the ring and kept in whole frames, rounded down.
    endFrame_ = std::min(offset, size_) / format_.BlockAlign();
}

void CSoundBuffer::FadeOut() {
    std::lock_guard guard(lock_);
    // A second FadeOut leaves the ramp already running alone.
    if (stopWhenSilent_) {
        return;
    }
    stopWhenSilent_ = true;
    // MixInto halts the buffer once this ramp brings the gain to 0.
    RampTo(0.0f, mixer_->FadeFrames());
    // A buffer that is already silent stops at once, because no mix will run the ramp down.
    if (gain_ == 0.0f) {
        playing_ = false;
    }
}

int CSoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    std::lock_guard guard(lock_);
    // Both cursors report the byte position of the next frame to mix.
    const uint32_t cursor = frame_ * format_.BlockAlign();
    if (play != nullptr) {
        *play = cursor;
    }
    if (write != nullptr) {
        *write = cursor;
    }
    return 0;
}

int CSoundBuffer::SetCurrentPosition(uint32_t play) {
    // An out-of-range position fails before the lock is taken; a valid offset is rounded down to a
    // frame.
    if (play >= size_) {
        return 1;
    }
    std::lock_guard guard(lock_);
    frame_ = play / format_.BlockAlign();
    // The resampler's buffered input belongs to the old position, so it is cleared.
    if (resampler_ != nullptr) {
        resampler_->Reset();
    }
    return 0;
}

int CSoundBuffer::SetVolume(int volume) {
    if (volume < kMinVolume || volume > kMaxVolume) {
        return 1;
    }
    std::lock_guard guard(lock_);
    volume_ = volume;
    if (stopWhenSilent_) {
        return 0; // fading out: the new level applies from the next Play
    }
    if (playing_) {
        // While playing, the gain ramps over kVolumeRampMs at the device rate; when stopped, it
        // changes at once.
        RampTo(GainForVolume(volume), mixer_->GetSampleRate() * kVolumeRampMs / 1000);
    } else {
        gain_ = targetGain_ = GainForVolume(volume);
    }
    return 0;
}

int CSoundBuffer::GetVolume() const {
    std::lock_guard guard(lock_);
    return volume_;
}

// Made here, on the caller's thread, so that the mixer never allocates.
int CSoundBuffer::SetFrequency(int hz) {
    // 0 restores the format's own rate; any other rate outside 100 to 100000 Hz fails.
    if (hz != 0 && (hz < 100 || hz > 100000)) {
        return 1;
    }
    // Allocated before the lock is taken, and simply dropped if a resampler already exists by
    // then.
    auto resampler = resampler_ == nullptr ? std::make_unique<CResampler>() : nullptr;
    std::lock_guard guard(lock_);
    frequency_ = hz == 0 ? format_.sampleRate : hz;
    if (resampler_ == nullptr) {
        resampler_ = std::move(resampler);
    }
    return 0;
}

int CSoundBuffer::GetFrequency() const {
    std::lock_guard guard(lock_);
    return frequency_;
}

void CSoundBuffer::RampTo(float gain, int frames) {
    targetGain_ = gain;
    gainStep_ = std::fabs(gain - gain_) / static_cast<float>(std::max(frames, 1));
}

void CSoundBuffer::Halt() {
    playing_ = false;
    // A one-shot buffer that ran to its end rewinds so the next Play starts from the beginning; a
    // buffer stopped anywhere else keeps its cursor.
    if (!looping_ && frame_ == frameCount_) {
        frame_ = 0;
    }
}

bool CSoundBuffer::NeedsResampler(int deviceRate) const {
    // Resampling happens only when the rates differ and a working resampler exists; otherwise
    // frames are read at their own rate.
    return frequency_ != deviceRate && resampler_ != nullptr && resampler_->IsReady();
}

void CSoundBuffer::MixInto(float* mix, int frames, int deviceRate) {
    std::lock_guard guard(lock_);
    const bool resample = NeedsResampler(deviceRate);
    // A 22050 Hz buffer on a 44100 Hz device gives a ratio of 2.
    const double ratio = static_cast<double>(deviceRate) / frequency_;
    for (int done = 0; playing_ && done < frames;) {
        const int wanted = std::min(frames - done, kChunkFrames);
        const int got = resample ? resampler_->Produce(*this, ratio, chunk_.data(), wanted)
                                 : ReadFrames(chunk_.data(), wanted);
        AddRamped(mix + 2 * done, chunk_.data(), got);
        done += got;
        // A short chunk means the data or the end mark ran out, and a finished fade means silence;
        // either one halts the buffer and ends the loop.
        if (got < wanted || (stopWhenSilent_ && gain_ == 0.0f)) {
            Halt();
        }
    }
}

void CSoundBuffer::AddRamped(float* mix, const float* from, int frames) {
    int f = 0;
    // The gain moves one step per frame until it reaches the target, and the rest of the frames
    // are mixed at that fixed gain.
    for (; f < frames && gain_ != targetGain_; ++f) {
        gain_ = gain_ < targetGain_ ? std::min(gain_ + gainStep_, targetGain_) : std::max(gain_ - gainStep_, targetGain_);
        mix[2 * f] += from[2 * f] * gain_;
        mix[2 * f + 1] += from[2 * f + 1] * gain_;
    }
    const float gain = gain_;
    for (; f < frames; ++f) {
        mix[2 * f] += from[2 * f] * gain;
        mix[2 * f + 1] += from[2 * f + 1] * gain;
    }
}

// The ring from the play cursor on, round and round when looping, up to the
// ring's end or the end mark.
int CSoundBuffer::ReadFrames(float* out, int frames) {
    int done = 0;
    // Reading stops at the end mark even when looping, and at the ring's end unless looping wraps
    // it to frame 0.
    while (done < frames && frame_ != endFrame_) {
        if (frame_ == frameCount_) {
            if (!looping_) {
                break;
            }
            frame_ = 0;
            continue;
        }
        // An end mark behind the cursor is ignored until the cursor wraps round to it.
        const uint32_t limit = endFrame_ > frame_ && endFrame_ != kNoEnd ? endFrame_ : frameCount_;
        const uint32_t run = std::min(static_cast<uint32_t>(frames - done), limit - frame_);
        Convert(out + 2 * done, run);
        done += static_cast<int>(run);
        frame_ += run;
    }
    return done;
}

// Picks the converter for the channel count and sample width, treating any width other than 8 as
// 16.
void CSoundBuffer::Convert(float* out, uint32_t frames) const {
    const uint8_t* data = data_.get();
    if (format_.channels == 1) {
        format_.bitsPerSample == 8 ? ConvertFrames<1, 8>(data, frame_, frames, out)
                                   : ConvertFrames<1, 16>(data, frame_, frames, out);
    } else {
        format_.bitsPerSample == 8 ? ConvertFrames<2, 8>(data, frame_, frames, out)
                                   : ConvertFrames<2, 16>(data, frame_, frames, out);
    }
}
