#include "sound/MmioFile.h"

#include <algorithm>
#include <cstring>

#include "data/ErrorLog.h"

bool MmioFile::Open(const std::string& name) {
    if (file_.Read(name) != 0) {
        return false;
    }
    pos_ = 0;
    switch (ParseWave(file_.GetData(), file_.GetSize(), layout_)) {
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
    file_.Close();
    return false;
}

uint32_t MmioFile::Read(void* buffer, uint32_t bytes) {
    const uint32_t count = std::min(bytes, layout_.dataSize - pos_);
    std::memcpy(buffer, file_.GetData() + layout_.dataOffset + pos_, count);
    pos_ += count;
    return count;
}

bool MmioFile::Seek(int64_t bytes) {
    const int64_t target = static_cast<int64_t>(pos_) + bytes;
    pos_ = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, layout_.dataSize));
    return target == pos_;
}
