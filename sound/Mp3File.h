#pragma once
#include <cstdio>

#include "sound/Mp3Header.h"
#include "sound/SoundSource.h"

// An MPEG audio file read straight from disk, piece by piece: only its
// frames, never its ID3 tags.
class Mp3File : public ISoundSource {
public:
    Mp3File() = default;
    Mp3File(const Mp3File&) = delete;
    Mp3File& operator=(const Mp3File&) = delete;
    ~Mp3File() override;

    bool Open(const std::string& name) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    void Reset() override;
    bool Seek(int64_t bytes) override;
    uint32_t GetPos() const override { return pos_; }
    const WaveFormat& GetFormat() const override { return layout_.format; }
    uint32_t GetSize() const override { return static_cast<uint32_t>(layout_.dataSize); }

private:
    void Close();

    FILE* file_ = nullptr;
    Mp3Layout layout_;
    uint32_t pos_ = 0;
};
