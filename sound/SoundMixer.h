#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

class CSoundBuffer;
class ISampleSource;

// Adds every live streaming buffer and sample source into one stereo block
// and saturates it to 16 bits. Safe to call from the audio thread while the
// main thread adds and removes members.
class CSoundMixer {
public:
    explicit CSoundMixer(int sampleRate) : sampleRate_(sampleRate) {}

    int GetSampleRate() const { return sampleRate_; }
    void AddBuffer(CSoundBuffer* buffer);
    void RemoveBuffer(CSoundBuffer* buffer);
    void AddSource(ISampleSource* source);
    void RemoveSource(ISampleSource* source);
    // `frames` interleaved stereo 16-bit frames into `out`.
    void Mix(int16_t* out, int frames);

private:
    int sampleRate_;
    std::mutex lock_;
    std::vector<CSoundBuffer*> buffers_;
    std::vector<ISampleSource*> sources_;
    std::vector<float> scratch_;
};
