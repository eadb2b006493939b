#pragma once
#include <sndfile.h>

#include <string>
#include <vector>

#include "sound/PcmDecoder.h"

class ISoundSource;

// libsndfile, reading a file by name or a wave source from memory (its format
// and data presented as a plain RIFF WAVE file).
class SndfileDecoder : public IPcmDecoder {
public:
    SndfileDecoder() = default;
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;
    ~SndfileDecoder() override;

    bool OpenFile(const std::string& path);
    bool OpenSource(ISoundSource& source);
    // The container kind (SF_FORMAT_WAV, SF_FORMAT_OGG, ...).
    int GetMajorFormat() const { return info_.format & SF_FORMAT_TYPEMASK; }

    uint64_t GetSizeBytes() override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    bool SeekFrame(uint64_t frame) override;

private:
    bool TakeFormat();
    static sf_count_t VirtualLength(void* self);
    static sf_count_t VirtualSeek(sf_count_t offset, int whence, void* self);
    static sf_count_t VirtualRead(void* out, sf_count_t count, void* self);
    static sf_count_t VirtualTell(void* self);

    SNDFILE* file_ = nullptr;
    SF_INFO info_{};
    // The virtual file: header bytes, then the source's data.
    ISoundSource* source_ = nullptr;
    std::vector<uint8_t> header_;
    sf_count_t position_ = 0;
};
