/*
 * Reads the data chunk of a RIFF WAVE file. A file that opens as a disk stream is streamed, and
 * anything else is loaded whole through CDataFile. Either way the parsed layout bounds pos_, the
 * byte offset within the data chunk. On disk, diskPos_ records where the stream stands so that
 * sequential reads skip the seek.
 */
#include "sound/MmioFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/ErrorLog.h"

bool MmioFile::Open(const std::string& name) {
    pos_ = 0;
    disk_ = nullptr;
    // A zero result means the file is on disk; otherwise the name is loaded whole from a pack or a
    // memory block.
    if (file_.Open(name, "rb") == 0) {
        return OpenOnDisk();
    }
    if (file_.Read(name) != 0) {
        return false;
    }
    return Accept(ParseWave(file_.GetData(), file_.GetSize(), layout_));
}

bool MmioFile::OpenOnDisk() {
    FILE* stream = file_.GetStream();
    if (std::fseek(stream, 0, SEEK_END) != 0) {
        file_.Close();
        return false;
    }
    const long fileSize = std::ftell(stream);
    // At most kHeaderBytes are read; a negative ftell gives an empty buffer and a file size of 0
    // to the parser.
    std::vector<uint8_t> start(std::min<size_t>(kHeaderBytes, fileSize < 0 ? 0 : static_cast<size_t>(fileSize)));
    std::rewind(stream);
    const size_t got = std::fread(start.data(), 1, start.size(), stream);
    if (!Accept(ParseWaveStart(start.data(), got, static_cast<uint64_t>(std::max(fileSize, 0L)), layout_))) {
        return false;
    }
    disk_ = stream;
    // No pos_ can equal this value, so the first Read always seeks; Reset and Seek move pos_
    // without touching diskPos_, so they force a seek too.
    diskPos_ = UINT64_MAX; // the next Read seeks
    return true;
}

bool MmioFile::Accept(WaveParse parse) {
    switch (parse) {
    case WaveParse::kOk:
        return true;
    case WaveParse::kNoFormat:
        ErrorLog("CSound::LoadWaveFile : fmtチャンクが指定できない");
        break;
    case WaveParse::kNoData:
        ErrorLog("CSound::LoadWaveFile : データチャンクに行けない");
        break;
    case WaveParse::kNotWave:
        break;
    }
    // Every failure closes the file; a file that is not a WAVE fails without a log entry.
    file_.Close();
    return false;
}

uint32_t MmioFile::Read(void* buffer, uint32_t bytes) {
    // Clamped to the bytes left in the data chunk, so a read at the end returns 0.
    uint32_t count = std::min(bytes, layout_.dataSize - pos_);
    if (disk_ == nullptr) {
        std::memcpy(buffer, file_.GetData() + layout_.dataOffset + pos_, count);
    } else {
        if (diskPos_ != pos_ && std::fseek(disk_, static_cast<long>(layout_.dataOffset + pos_), SEEK_SET) != 0) {
            return 0;
        }
        // A file that shrank since it was opened ends where it now ends.
        count = static_cast<uint32_t>(std::fread(buffer, 1, count, disk_));
        diskPos_ = pos_ + uint64_t{count};
    }
    pos_ += count;
    return count;
}

bool MmioFile::Seek(int64_t bytes) {
    const int64_t target = static_cast<int64_t>(pos_) + bytes;
    // Clamped to the data chunk; from pos 100, Seek(-150) lands on 0 and returns false.
    pos_ = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, layout_.dataSize));
    return target == pos_;
}
