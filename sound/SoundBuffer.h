#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "sound/Resampler.h"

class CSoundMixer;

// The PCM layout of a streaming buffer: any rate, 1 or 2 channels, 8-bit
// (unsigned) or 16-bit (signed, little-endian) samples.
struct SoundBufferFormat {
    int sampleRate = 44100;
    int channels = 2;
    int bitsPerSample = 16;

    int BlockAlign() const { return channels * (bitsPerSample / 8); }
    int AvgBytesPerSec() const { return sampleRate * BlockAlign(); }
    bool IsSupported() const;
};

// A ring of PCM data that the mixer plays from its play cursor on, converted
// to the device's rate and mixed at the buffer's volume. Writers lock a
// region, fill it and unlock it; the mixer only ever reads from the play
// cursor forward, so a writer keeping behind the play cursor never meets it.
// Every change of level is ramped sample by sample, so none clicks.
class CSoundBuffer : private IFrameSource {
public:
    static constexpr int kMinVolume = -10000;
    static constexpr int kMaxVolume = 0;
    // How long a change of volume takes while the buffer plays.
    static constexpr int kVolumeRampMs = 10;

    CSoundBuffer(CSoundMixer* mixer, const SoundBufferFormat& format, uint32_t bytes);
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;
    // Leaves the mix first, waiting for a block that is being mixed.
    ~CSoundBuffer() override;

    const SoundBufferFormat& GetFormat() const { return format_; }
    uint32_t GetSize() const { return size_; }

    // The region of `bytes` from `offset`, in two parts when it wraps round
    // the ring (part 2 then starts at the ring's beginning). 0 locked;
    // 1 the offset or length lies outside the ring.
    int Lock(uint32_t offset, uint32_t bytes, uint8_t** part1, uint32_t* bytes1, uint8_t** part2,
             uint32_t* bytes2);
    // Publishes what was written since Lock to the mixer.
    int Unlock();

    // Plays from the play cursor at the set volume: round and round with
    // `looping`, else up to the ring's end, where playback stops and the
    // cursor returns to 0.
    int Play(bool looping);
    int Stop();
    bool IsPlaying() const;
    // Playback ends when the play cursor reaches `offset` (where the data
    // written so far ends), after the converter's last samples.
    void StopAt(uint32_t offset);
    // Down to silence over the mixer's fade time, then stopped; a fade to
    // silence already running goes on at its own pace.
    void FadeOut();
    // The write cursor is where writing is safe from; it is the play cursor,
    // since the mixer copies each block out as it mixes it.
    int GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    // 0 moved; 1 past the ring's end.
    int SetCurrentPosition(uint32_t play);
    // Hundredths of a decibel, -10000 (silent) to 0: 0 set; 1 out of range.
    int SetVolume(int volume);
    int GetVolume() const;
    // The rate the data plays at: 100 to 100000 Hz, or 0 for the format's
    // own rate. 0 set; 1 out of range.
    int SetFrequency(int hz);
    int GetFrequency() const;

    // The mixer's side: adds `frames` stereo frames at `deviceRate` to `mix`.
    void MixInto(float* mix, int frames, int deviceRate);

private:
    static constexpr int kChunkFrames = 256;
    static constexpr uint32_t kNoEnd = UINT32_MAX;

    int ReadFrames(float* out, int frames) override;
    // Converts `frames` frames from the play cursor, which stays within the ring.
    void Convert(float* out, uint32_t frames) const;
    bool NeedsResampler(int deviceRate) const;
    // Adds `frames` converted frames to `mix` while the gain moves towards its target.
    void AddRamped(float* mix, const float* from, int frames);
    void RampTo(float gain, int frames);
    void Halt();

    CSoundMixer* mixer_;
    SoundBufferFormat format_;
    uint32_t size_;
    uint32_t frameCount_;
    std::unique_ptr<uint8_t[]> data_;
    mutable std::mutex lock_;
    uint32_t frame_ = 0; // the play cursor, in frames
    uint32_t endFrame_ = kNoEnd;
    bool playing_ = false;
    bool looping_ = false;
    bool resampling_ = false;
    int volume_ = 0;
    float gain_ = 1.0f;
    float targetGain_ = 1.0f;
    float gainStep_ = 0.0f;
    bool stopWhenSilent_ = false;
    int frequency_;
    std::unique_ptr<CResampler> resampler_;
    std::array<float, 2 * kChunkFrames> chunk_{};
};
