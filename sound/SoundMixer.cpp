/*
 * Adds registered streaming buffers and sample sources into 16-bit stereo under one mutex that the
 * main thread and the audio thread both take. Members join with Add and leave with Remove.
 * Retiring hands ownership to the retired lists and starts a fade, and a later FreeRetired frees
 * whatever has finished. Mix splits a block into passes of at most kPassFrames so the two fixed
 * scratch arrays always suffice.
 */
#include "sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "sound/SoundBuffer.h"
#include "sound/SoundDevice.h"

namespace {

// The lists grow only on the main thread; this many fit without growing.
constexpr size_t kExpectedMembers = 64;

} // namespace

CSoundMixer::CSoundMixer(int sampleRate) : sampleRate_(sampleRate) {
    buffers_.reserve(kExpectedMembers);
    sources_.reserve(kExpectedMembers);
}

CSoundMixer::~CSoundMixer() {
    // A retired buffer leaves the lists in its own destructor.
    retiredBuffers_.clear();
    retiredSources_.clear();
}

void CSoundMixer::AddBuffer(CSoundBuffer* buffer) {
    std::lock_guard guard(lock_);
    buffers_.push_back(buffer);
}

void CSoundMixer::RemoveBuffer(CSoundBuffer* buffer) {
    std::lock_guard guard(lock_);
    std::erase(buffers_, buffer);
}

void CSoundMixer::AddSource(ISampleSource* source) {
    std::lock_guard guard(lock_);
    // A source that is already listed is not added again, so it is never mixed twice in one pass.
    if (std::none_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.source == source; })) {
        sources_.push_back(Source{source, 1.0f, 0.0f});
    }
}

void CSoundMixer::RemoveSource(ISampleSource* source) {
    std::lock_guard guard(lock_);
    std::erase_if(sources_, [&](const Source& s) { return s.source == source; });
}

void CSoundMixer::Retire(std::unique_ptr<CSoundBuffer> buffer) {
    // Freeing first means each retirement also clears out the fades that earlier calls started and
    // that have since finished.
    FreeRetired();
    buffer->FadeOut();
    std::lock_guard guard(lock_);
    retiredBuffers_.push_back(std::move(buffer));
}

void CSoundMixer::RetireSource(std::unique_ptr<ISampleSource> source) {
    FreeRetired();
    std::lock_guard guard(lock_);
    for (Source& s : sources_) {
        if (s.source == source.get()) {
            // The gain reaches 0 after FadeFrames frames. At 44100 Hz, FadeFrames is 1102, so a
            // gain of 1.0 falls by about 0.000907 per frame. The max keeps the divisor at least 1.
            // A source that is not in the list gets no fade, and the next FreeRetired frees it.
            s.step = s.gain / static_cast<float>(std::max(FadeFrames(), 1));
        }
    }
    retiredSources_.push_back(std::move(source));
}

// A faded buffer has stopped; a faded source has left the list.
void CSoundMixer::FreeRetired() {
    // The owners moved into these locals are destroyed when the function returns, after the lock
    // is released. A buffer's destructor, which leaves the lists and so takes the mixer's lock
    // again, therefore never runs under lock_.
    std::vector<std::unique_ptr<CSoundBuffer>> buffers;
    std::vector<std::unique_ptr<ISampleSource>> sources;
    {
        std::lock_guard guard(lock_);
        for (auto& buffer : retiredBuffers_) {
            if (!buffer->IsPlaying()) {
                buffers.push_back(std::move(buffer));
            }
        }
        // Moving an owner out leaves a null pointer; erasing the nulls compacts the list.
        std::erase(retiredBuffers_, nullptr);
        for (auto& source : retiredSources_) {
            if (std::none_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.source == source.get(); })) {
                sources.push_back(std::move(source));
            }
        }
        std::erase(retiredSources_, nullptr);
    }
}

bool CSoundMixer::IsFading() const {
    std::lock_guard guard(lock_);
    // The mixer counts as fading while any source's gain still ramps or any retired buffer still
    // plays.
    return std::any_of(sources_.begin(), sources_.end(), [](const Source& s) { return s.step != 0.0f; }) ||
           std::any_of(retiredBuffers_.begin(), retiredBuffers_.end(),
                       [](const auto& buffer) { return buffer->IsPlaying(); });
}

void CSoundMixer::Mix(int16_t* out, int frames) {
    std::lock_guard guard(lock_);
    // For example, 2500 frames mix as passes of 1024, 1024 and 452, and out advances two samples
    // per frame.
    for (int done = 0; done < frames; done += kPassFrames) {
        MixPass(out + 2 * done, std::min(kPassFrames, frames - done));
    }
}

void CSoundMixer::MixPass(int16_t* out, int frames) {
    float* mix = mix_.data();
    const size_t samples = static_cast<size_t>(frames) * 2;
    // The scratch is zeroed so every member adds onto silence.
    std::fill(mix, mix + samples, 0.0f);
    for (CSoundBuffer* buffer : buffers_) {
        buffer->MixInto(mix, frames, sampleRate_);
    }
    for (Source& source : sources_) {
        if (source.step == 0.0f) {
            source.source->MixInto(mix, frames, sampleRate_);
        } else {
            MixFading(source, mix, frames);
        }
    }
    // Erasing keeps the capacity: nothing is freed here.
    std::erase_if(sources_, [](const Source& s) { return s.step != 0.0f && s.gain == 0.0f; });
    for (size_t i = 0; i < samples; ++i) {
        // Full scale ±1.0 maps onto 16 bits, and the clamp saturates: 1.0 gives 32768, which
        // clamps to 32767.
        const float value = std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrintf(value));
    }
}

void CSoundMixer::MixFading(Source& source, float* mix, int frames) {
    float* fading = fading_.data();
    // The fading source renders into its own scratch so that its gain scales only its own samples.
    std::fill(fading, fading + 2 * frames, 0.0f);
    source.source->MixInto(fading, frames, sampleRate_);
    for (int f = 0; f < frames; ++f) {
        // The gain drops before each frame and floors at 0. Once it is 0, MixPass drops the source
        // from the list in the same pass.
        source.gain = std::max(source.gain - source.step, 0.0f);
        mix[2 * f] += fading[2 * f] * source.gain;
        mix[2 * f + 1] += fading[2 * f + 1] * source.gain;
    }
}
