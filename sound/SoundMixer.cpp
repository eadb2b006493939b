#include "sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "sound/SoundBuffer.h"
#include "sound/SoundDevice.h"

namespace {

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

void CSoundMixer::AddBuffer(CSoundBuffer* buffer) {
    std::lock_guard guard(lock_);
    buffers_.push_back(buffer);
}

void CSoundMixer::RemoveBuffer(CSoundBuffer* buffer) {
    std::lock_guard guard(lock_);
    Erase(buffers_, buffer);
}

void CSoundMixer::AddSource(ISampleSource* source) {
    std::lock_guard guard(lock_);
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(source);
    }
}

void CSoundMixer::RemoveSource(ISampleSource* source) {
    std::lock_guard guard(lock_);
    Erase(sources_, source);
}

void CSoundMixer::Mix(int16_t* out, int frames) {
    std::lock_guard guard(lock_);
    const size_t samples = static_cast<size_t>(frames) * 2;
    if (scratch_.size() < samples) {
        scratch_.resize(samples);
    }
    float* mix = scratch_.data();
    std::fill(mix, mix + samples, 0.0f);
    for (CSoundBuffer* buffer : buffers_) {
        buffer->MixInto(mix, frames, sampleRate_);
    }
    for (ISampleSource* source : sources_) {
        source->MixInto(mix, frames, sampleRate_);
    }
    for (size_t i = 0; i < samples; ++i) {
        const float value = std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrintf(value));
    }
}
