#pragma once
#include <memory>

#include "data/DataFile.h"
#include "sound/SoundSource.h"
#include "sound/WaveParser.h"

// A RIFF WAVE file. A file on disk is read piece by piece as it plays, so
// that a long one costs neither memory nor time when opened; one in a pack
// archive or a registered memory block is loaded whole through CDataFile.
class MmioFile : public ISoundSource {
public:
    // The most of a file's start read to find its format and its data.
    static constexpr size_t kHeaderBytes = 256 * 1024;

    bool Open(const std::string& name) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    void Reset() override { pos_ = 0; }
    bool Seek(int64_t bytes) override;
    uint32_t GetPos() const override { return pos_; }
    const WaveFormat& GetFormat() const override { return layout_.format; }
    uint32_t GetSize() const override { return layout_.dataSize; }

private:
    bool OpenOnDisk();
    bool Accept(WaveParse parse);

    CDataFile file_;
    FILE* disk_ = nullptr; // the file_'s stream when the file is on disk
    uint64_t diskPos_ = 0; // where the stream stands, from the data's start
    WaveLayout layout_;
    uint32_t pos_ = 0;
};
