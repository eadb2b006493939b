#pragma once
#include <memory>

#include "sound/PCMReader.h"
#include "sound/PcmDecoder.h"

// A reader over a decoding library. It hands out exactly GetSize bytes a
// pass, the decoder's exact length; a decoder that ends before it (a damaged
// file) shortens the size to what it gave, so that the size the stream
// plans with stays the size it plays.
class CDecodedReader : public IPCMReader {
public:
    uint32_t Read(void* buffer, uint32_t bytes) override;
    int GetCurrentPos() override { return BytesToMs(delivered_); }
    int GetLength() override { return BytesToMs(size_); }
    bool SetPos(uint32_t byteOffset) override;
    bool SetLoop(bool loop) override;
    const SoundBufferFormat& GetFormat() const override { return decoder_->GetFormat(); }
    uint32_t GetSize() override { return size_; }

protected:
    // Takes a decoder that has opened its file; false when it holds no audio
    // the buffers can play.
    bool Accept(std::unique_ptr<IPcmDecoder> decoder);

private:
    std::unique_ptr<IPcmDecoder> decoder_;
    uint32_t size_ = 0;
    uint32_t delivered_ = 0;
    bool loop_ = false;
};
