#pragma once
#include <memory>

#include "data/DataFile.h"
#include "sound/SoundSource.h"
#include "sound/WaveParser.h"

// A RIFF WAVE file loaded whole through CDataFile, so that it may lie in a
// pack archive or a registered memory block.
class MmioFile : public ISoundSource {
public:
    bool Open(const std::string& name) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    void Reset() override { pos_ = 0; }
    bool Seek(int64_t bytes) override;
    uint32_t GetPos() const override { return pos_; }
    const WaveFormat& GetFormat() const override { return layout_.format; }
    uint32_t GetSize() const override { return layout_.dataSize; }

private:
    CDataFile file_;
    WaveLayout layout_;
    uint32_t pos_ = 0;
};
