/*
 * Builds the audio inputs the sound tests play: little-endian RIFF WAVE bytes, 16-bit sample data,
 * stereo frames that number themselves, and tone files made by sox. It also reads a peak level
 * from rendered output.
 */
#include "tests/sound/AudioFixtures.h"

#include <algorithm>
#include <cstdlib>

namespace audio_fixtures {

namespace {

// Low byte first, as RIFF stores every number.
void Put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void Put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Tag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

} // namespace

Bytes PcmWave(const SoundBufferFormat& format, const Bytes& data) {
    Bytes out;
    Tag(out, "RIFF");
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the fmt chunk with its header,
    // and 8 for the data chunk header, then the samples. For example, 400 data bytes give 436.
    Put32(out, static_cast<uint32_t>(4 + 24 + 8 + data.size()));
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put32(out, 16);
    // Format tag 1 is plain PCM. The 16 written above is the size of the fmt body that follows it.
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(format.channels));
    Put32(out, static_cast<uint32_t>(format.sampleRate));
    Put32(out, static_cast<uint32_t>(format.AvgBytesPerSec()));
    Put16(out, static_cast<uint32_t>(format.BlockAlign()));
    Put16(out, static_cast<uint32_t>(format.bitsPerSample));
    Tag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes Samples16(const std::vector<int16_t>& samples) {
    Bytes out;
    for (int16_t s : samples) {
        Put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

std::vector<int16_t> IndexFrames(int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        // Storing i + 1 keeps frame 0 from being all zero. For example, frame 70000 stores 70001 =
        // 0x11171: 0x1171 on the left and 1 on the right.
        const int named = i + 1;
        out.push_back(static_cast<int16_t>(named & 0xFFFF));
        out.push_back(static_cast<int16_t>(named >> 16));
    }
    return out;
}

int FrameIndex(const std::vector<int16_t>& stereo, size_t frame) {
    // The left half goes through uint16_t so its sign bit does not reach the high bits. In the
    // example above, 4465 | (1 << 16) = 70001, which gives 70000. An all-zero frame gives -1.
    const int named = static_cast<uint16_t>(stereo[2 * frame]) | (stereo[2 * frame + 1] << 16);
    return named - 1;
}

bool SoxTone(const std::string& path, double seconds, const std::vector<std::string>& options) {
    // Every tone is 44100 Hz stereo. -n gives sox a null input, so synth makes the sound. The
    // options come before the path, so they apply to the output.
    std::vector<std::string> args = {"sox", "-q", "-n", "-r", "44100", "-c", "2"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {path, "synth", std::to_string(seconds), "sine", "440", "vol", "0.5"});
    return RunProgram(args);
}

int Peak(const std::vector<int16_t>& stereo, size_t firstFrame, size_t frames) {
    int peak = 0;
    // The end is clamped to the vector, so a stretch that runs past the samples is cut short. A
    // start past the end yields 0.
    const size_t end = std::min(stereo.size(), 2 * (firstFrame + frames));
    for (size_t i = 2 * firstFrame; i < end; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(stereo[i])));
    }
    return peak;
}

} // namespace audio_fixtures
