#pragma once
#include <array>

typedef struct SRC_STATE_tag SRC_STATE;

// Where a resampler takes its input: interleaved stereo float frames.
class IFrameSource {
public:
    virtual ~IFrameSource() = default;
    // Up to `frames` frames into `out`; 0 only once the source has ended.
    virtual int ReadFrames(float* out, int frames) = 0;
};

// Band-limited rate conversion of stereo frames with libsamplerate's medium
// sinc converter: aliases stay far below -60 dB and the passband is flat to
// 90 % of the lower rate's Nyquist frequency (19.8 kHz at 44.1 kHz), at a
// fraction of the best converter's cost. Made and reset on any thread;
// Produce allocates nothing.
class CResampler {
public:
    CResampler();
    ~CResampler();
    CResampler(const CResampler&) = delete;
    CResampler& operator=(const CResampler&) = delete;

    bool IsReady() const { return state_ != nullptr; }
    // Forgets the input taken so far, for a new start of the source.
    void Reset();
    // Up to `frames` output frames at `ratio` (output rate / input rate);
    // fewer only when the source has ended and the filter's tail is out.
    int Produce(IFrameSource& source, double ratio, float* out, int frames);

private:
    static constexpr int kInputFrames = 256;

    SRC_STATE* state_ = nullptr;
    std::array<float, 2 * kInputFrames> input_{};
    int inputFrames_ = 0;
    int inputUsed_ = 0;
    bool ended_ = false;
};
