#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CSoundBuffer;
class ISampleSource;

// Adds every live streaming buffer and sample source into one stereo block
// and saturates it to 16 bits. Safe to call from the audio thread while the
// main thread adds and removes members. The audio thread never allocates or
// frees: what leaves the mix after a fade is only dropped from its list
// there, and freed by the main thread's next call.
class CSoundMixer {
public:
    // The most frames one pass mixes; Mix takes longer blocks in passes.
    static constexpr int kPassFrames = 1024;
    // How long a stop or the end of a source fades.
    static constexpr int kFadeMs = 25;

    explicit CSoundMixer(int sampleRate);
    ~CSoundMixer();

    int GetSampleRate() const { return sampleRate_; }
    // Only before anything is mixed: the rate the device turned out to run at.
    void SetSampleRate(int sampleRate) { sampleRate_ = sampleRate; }
    int FadeFrames() const { return sampleRate_ * kFadeMs / 1000; }

    void AddBuffer(CSoundBuffer* buffer);
    void RemoveBuffer(CSoundBuffer* buffer);
    void AddSource(ISampleSource* source);
    void RemoveSource(ISampleSource* source);
    // The buffer fades out over kFadeMs and then leaves the mix.
    void Retire(std::unique_ptr<CSoundBuffer> buffer);
    // The source fades out over kFadeMs and then leaves the mix.
    void RetireSource(std::unique_ptr<ISampleSource> source);
    // Frees what has faded out; from the main thread.
    void FreeRetired();
    bool IsFading() const;
    // `frames` interleaved stereo 16-bit frames into `out`.
    void Mix(int16_t* out, int frames);

private:
    struct Source {
        ISampleSource* source;
        float gain;
        float step; // per frame while fading out, else 0
    };
    void MixPass(int16_t* out, int frames);
    void MixFading(Source& source, float* mix, int frames);

    int sampleRate_;
    mutable std::mutex lock_;
    std::vector<CSoundBuffer*> buffers_;
    std::vector<Source> sources_;
    std::vector<std::unique_ptr<CSoundBuffer>> retiredBuffers_;
    std::vector<std::unique_ptr<ISampleSource>> retiredSources_;
    std::array<float, 2 * kPassFrames> mix_{};
    std::array<float, 2 * kPassFrames> fading_{};
};
