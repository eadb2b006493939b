#include "sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/SoundMixer.h"

namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;

float GainForVolume(int volume) {
    if (volume <= CSoundBuffer::kMinVolume) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

template <int Bits>
float SampleAt(const uint8_t* data, uint32_t index) {
    if constexpr (Bits == 8) {
        return static_cast<float>(static_cast<int>(data[index]) - 128);
    } else {
        return static_cast<float>(static_cast<int16_t>(data[2 * index] | (data[2 * index + 1] << 8)));
    }
}

} // namespace

bool SoundBufferFormat::IsSupported() const {
    return sampleRate >= 100 && sampleRate <= 200000 && (channels == 1 || channels == 2) &&
           (bitsPerSample == 8 || bitsPerSample == 16);
}

CSoundBuffer::CSoundBuffer(CSoundMixer* mixer, const SoundBufferFormat& format, uint32_t bytes)
    : mixer_(mixer), format_(format), size_(bytes - bytes % format.BlockAlign()),
      frameCount_(size_ / format.BlockAlign()), data_(new uint8_t[size_]), frequency_(format.sampleRate) {
    // Silence: 8-bit samples are unsigned around 128.
    std::fill(data_, data_ + size_, format.bitsPerSample == 8 ? 0x80 : 0);
    mixer_->AddBuffer(this);
}

CSoundBuffer::~CSoundBuffer() {
    mixer_->RemoveBuffer(this);
    delete[] data_;
}

int CSoundBuffer::Lock(uint32_t offset, uint32_t bytes, uint8_t** part1, uint32_t* bytes1, uint8_t** part2,
                       uint32_t* bytes2) {
    if (offset >= size_ || bytes > size_) {
        return 1;
    }
    const uint32_t first = std::min(bytes, size_ - offset);
    *part1 = data_ + offset;
    *bytes1 = first;
    *part2 = first < bytes ? data_ : nullptr;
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
    playing_ = true;
    looping_ = looping;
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

int CSoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    std::lock_guard guard(lock_);
    const uint32_t cursor = static_cast<uint32_t>(position_ >> 32) * format_.BlockAlign();
    if (play != nullptr) {
        *play = cursor;
    }
    if (write != nullptr) {
        *write = cursor;
    }
    return 0;
}

int CSoundBuffer::SetCurrentPosition(uint32_t play) {
    if (play >= size_) {
        return 1;
    }
    std::lock_guard guard(lock_);
    position_ = static_cast<uint64_t>(play / format_.BlockAlign()) << 32;
    return 0;
}

int CSoundBuffer::SetVolume(int volume) {
    if (volume < kMinVolume || volume > kMaxVolume) {
        return 1;
    }
    const float gain = GainForVolume(volume);
    std::lock_guard guard(lock_);
    volume_ = volume;
    gain_ = gain;
    return 0;
}

int CSoundBuffer::GetVolume() const {
    std::lock_guard guard(lock_);
    return volume_;
}

int CSoundBuffer::SetFrequency(int hz) {
    if (hz != 0 && (hz < 100 || hz > 100000)) {
        return 1;
    }
    std::lock_guard guard(lock_);
    frequency_ = hz == 0 ? format_.sampleRate : hz;
    return 0;
}

int CSoundBuffer::GetFrequency() const {
    std::lock_guard guard(lock_);
    return frequency_;
}

void CSoundBuffer::MixInto(float* mix, int frames, int deviceRate) {
    std::lock_guard guard(lock_);
    if (!playing_ || frameCount_ == 0) {
        return;
    }
    const uint64_t step = (static_cast<uint64_t>(frequency_) << 32) / static_cast<uint64_t>(deviceRate);
    const float scale = format_.bitsPerSample == 8 ? 1.0f / 128.0f : 1.0f / 32768.0f;
    const float gain = gain_ * scale;
    if (format_.channels == 1) {
        format_.bitsPerSample == 8 ? MixFrames<1, 8>(mix, frames, step, gain) : MixFrames<1, 16>(mix, frames, step, gain);
    } else {
        format_.bitsPerSample == 8 ? MixFrames<2, 8>(mix, frames, step, gain) : MixFrames<2, 16>(mix, frames, step, gain);
    }
}

// At the device's own rate the samples pass unchanged, run by run up to the
// ring's end.
template <int Channels, int Bits>
void CSoundBuffer::MixSameRate(float* mix, int frames, float gain) {
    uint32_t frame = static_cast<uint32_t>(position_ >> 32);
    for (int i = 0; i < frames;) {
        const uint32_t run = std::min(static_cast<uint32_t>(frames - i), frameCount_ - frame);
        for (uint32_t k = 0; k < run; ++k) {
            for (int c = 0; c < 2; ++c) {
                mix[2 * (i + k) + c] += SampleAt<Bits>(data_, (frame + k) * Channels + (Channels == 2 ? c : 0)) * gain;
            }
        }
        i += static_cast<int>(run);
        frame += run;
        if (frame == frameCount_) {
            if (!looping_) {
                playing_ = false;
                position_ = 0;
                return;
            }
            frame = 0;
        }
    }
    position_ = static_cast<uint64_t>(frame) << 32;
}

// Linear interpolation between neighbouring frames.
template <int Channels, int Bits>
void CSoundBuffer::MixFrames(float* mix, int frames, uint64_t step, float gain) {
    if (step == kOne && (position_ & (kOne - 1)) == 0) {
        MixSameRate<Channels, Bits>(mix, frames, gain);
        return;
    }
    const uint64_t end = static_cast<uint64_t>(frameCount_) << 32;
    uint64_t position = position_;
    for (int i = 0; i < frames; ++i) {
        const uint32_t frame = static_cast<uint32_t>(position >> 32);
        uint32_t next = frame + 1;
        if (next == frameCount_) {
            next = looping_ ? 0 : frame;
        }
        const float fraction = static_cast<float>(position & (kOne - 1)) * (1.0f / 4294967296.0f);
        for (int c = 0; c < 2; ++c) {
            const int channel = Channels == 2 ? c : 0;
            const float a = SampleAt<Bits>(data_, frame * Channels + channel);
            const float b = SampleAt<Bits>(data_, next * Channels + channel);
            mix[2 * i + c] += (a + (b - a) * fraction) * gain;
        }
        position += step;
        if (position >= end) {
            if (!looping_) {
                playing_ = false;
                position_ = 0;
                return;
            }
            position -= end;
        }
    }
    position_ = position;
}
