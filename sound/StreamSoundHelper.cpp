/*
 * Keeps a streaming buffer's ring filled from a reader: CreateBuffer sizes the ring, Update writes
 * from the write offset on, and Reset starts over at a byte offset.
 */
#include "sound/StreamSoundHelper.h"

#include "data/ErrorLog.h"
#include "sound/PCMReader.h"
#include "sound/SoundDevice.h"

bool StreamSoundHelper::CreateBuffer(CDirectSound& device, int seconds) {
    const uint32_t bytes = reader_->BytesForSeconds(seconds);
    buffer_ = device.CreateSoundBuffer(reader_->GetFormat(), bytes);
    if (buffer_ == nullptr) {
        ErrorLog("StreamSoundHelper::CreateBuffer : CreateSoundBuffer failed (%u bytes)", bytes);
        return false;
    }
    size_ = buffer_->GetSize();
    return true;
}

uint32_t StreamSoundHelper::Update(uint32_t bytes) {
    // A write stops at the ring's end and the rest is carried: with a 1000-byte ring, offset 900
    // and 150 bytes, 100 are written, 50 carried, and the offset wraps to 0.
    bytes += carry_;
    carry_ = 0;
    if (writeOffset_ + bytes > size_) {
        carry_ = writeOffset_ + bytes - size_;
        bytes = size_ - writeOffset_;
    }
    uint8_t* part1 = nullptr;
    uint8_t* part2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    if (bytes == 0 || buffer_->Lock(writeOffset_, bytes, &part1, &bytes1, &part2, &bytes2) != 0) {
        return 0;
    }
    const uint32_t read = reader_->Read(part1, bytes1);
    buffer_->Unlock();
    writeOffset_ = (writeOffset_ + read) % size_;
    carry_ += bytes - read;
    return read;
}

void StreamSoundHelper::Reset(uint32_t byteOffset) {
    carry_ = 0;
    writeOffset_ = 0;
    reader_->SetPos(byteOffset);
}
