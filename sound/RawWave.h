#pragma once
#include <memory>

#include "sound/PCMReader.h"
#include "sound/SoundSource.h"

// Opens a wave or MPEG source: the wave file (through CDataFile) first,
// then the MPEG file.
std::unique_ptr<ISoundSource> OpenSoundSource(const std::string& name);

// Plain PCM wave data, handed out as it lies in the file.
class RawWave : public IPCMReader {
public:
    bool Open(const std::string& name) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    int GetCurrentPos() override { return BytesToMs(source_->GetPos()); }
    int GetLength() override { return BytesToMs(GetSize()); }
    bool SetPos(uint32_t byteOffset) override;
    bool SetLoop(bool loop) override;
    const SoundBufferFormat& GetFormat() const override { return format_; }
    uint32_t GetSize() override { return source_->GetSize(); }

private:
    std::unique_ptr<ISoundSource> source_;
    SoundBufferFormat format_;
    bool loop_ = false;
};
