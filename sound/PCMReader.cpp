/*
 * Converts between milliseconds, seconds and byte counts using the block alignment and sample rate
 * of the reader's format.
 */
#include "sound/PCMReader.h"

uint32_t IPCMReader::BytesForSeconds(int seconds) const {
    return static_cast<uint32_t>(GetFormat().BlockAlign() * GetFormat().sampleRate * seconds);
}

uint32_t IPCMReader::MsToBytes(int ms) const {
    // Negative values count as 0, and frames are rounded down before scaling: 10 ms at 44100 Hz
    // gives 441 frames, which is 1764 bytes in 16-bit stereo.
    const uint64_t frames = static_cast<uint64_t>(ms < 0 ? 0 : ms) * GetFormat().sampleRate / 1000;
    return static_cast<uint32_t>(frames * GetFormat().BlockAlign());
}

int IPCMReader::BytesToMs(uint64_t bytes) const {
    const uint64_t perSecond = static_cast<uint64_t>(GetFormat().AvgBytesPerSec());
    return perSecond == 0 ? 0 : static_cast<int>(bytes * 1000 / perSecond);
}
