#pragma once
#include <mpg123.h>
#include <sys/types.h>

#include "sound/PcmDecoder.h"

class ISoundSource;

// libmpg123 decoding an MPEG audio source as it reads it: nothing is
// decoded ahead of what is asked for.
class Mpg123Decoder : public IPcmDecoder {
public:
    Mpg123Decoder() = default;
    Mpg123Decoder(const Mpg123Decoder&) = delete;
    Mpg123Decoder& operator=(const Mpg123Decoder&) = delete;
    ~Mpg123Decoder() override;

    bool Open(ISoundSource& source);
    uint64_t GetSizeBytes() override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    bool SeekFrame(uint64_t frame) override;

private:
    static ssize_t SourceRead(void* self, void* out, size_t bytes);
    static off_t SourceSeek(void* self, off_t offset, int whence);

    mpg123_handle* handle_ = nullptr;
    ISoundSource* source_ = nullptr;
};
