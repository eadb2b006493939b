/*
 * Streams the frames of an MPEG audio file from one stdio stream. Open parses the layout through a
 * ReadAt lambda that seeks and reads on that same stream, so Reset must then put the stream back
 * at the data's start. Read relies on the stream standing at dataOffset plus pos_, a state that
 * Reset and Seek restore.
 */
#include "sound/Mp3File.h"

#include <algorithm>
#include <limits>

Mp3File::~Mp3File() { Close(); }

void Mp3File::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool Mp3File::Open(const std::string& name) {
    Close();
    file_ = std::fopen(name.c_str(), "rb");
    if (file_ == nullptr) {
        return false;
    }
    std::fseek(file_, 0, SEEK_END);
    const long fileSize = std::ftell(file_);
    const ReadAt readAt = [this](uint64_t offset, uint8_t* out, uint32_t bytes) {
        return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, bytes, file_) == bytes;
    };
    // Data longer than 32 bits can count is rejected, since pos_ and GetSize are uint32_t.
    if (fileSize < 0 || !ParseMp3Layout(readAt, static_cast<uint64_t>(fileSize), layout_) ||
        layout_.dataSize > std::numeric_limits<uint32_t>::max()) {
        Close();
        return false;
    }
    // The parse left the stream wherever its last read ended; Reset seeks back to the first frame.
    Reset();
    return true;
}

uint32_t Mp3File::Read(void* buffer, uint32_t bytes) {
    // Clamped so reads never run past the audio into a trailing ID3v1 tag.
    const uint32_t wanted = std::min(bytes, GetSize() - pos_);
    const uint32_t count = static_cast<uint32_t>(std::fread(buffer, 1, wanted, file_));
    pos_ += count;
    return count;
}

void Mp3File::Reset() {
    std::fseek(file_, static_cast<long>(layout_.dataOffset), SEEK_SET);
    pos_ = 0;
}

bool Mp3File::Seek(int64_t bytes) {
    const int64_t target = static_cast<int64_t>(pos_) + bytes;
    // Same clamp as the WAVE reader, then the stream is moved to match the new pos_.
    pos_ = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, GetSize()));
    std::fseek(file_, static_cast<long>(layout_.dataOffset + pos_), SEEK_SET);
    return target == pos_;
}
