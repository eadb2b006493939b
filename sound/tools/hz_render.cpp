// hz_render: plays a MIDI file or a music file through the game's sound engine
// on a headless device and writes what it hears to a WAV file, for developers
// and tests.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sound/GameMIDIOutput.h"
#include "sound/SoundDevice.h"
#include "sound/StreamOutput.h"

namespace {

// Frames rendered per step; the tune's position is checked after each step, so a loop is seen
// within 64 frames.
constexpr int kPieceFrames = 64;
// A tune that never ends on its own is cut off here.
constexpr int64_t kLongestSeconds = 30 * 60;

// Command-line settings; loopStart and loopEnd matter only when loopPoints is set.
struct Options {
    std::string input;
    std::string output;
    int loops = 0;
    int rate = 44100;
    double tailSeconds = 2.0;
    bool loopPoints = false;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: hz_render [--loops N] [--loop-points START END] [--rate HZ] [--tail SECONDS] "
                 "input output.wav\n"
                 "  input                a MIDI file (.mid) or a music file (WAV, MP3, Ogg, FLAC...)\n"
                 "  --loops N            let the tune loop N times, then stop it where it would loop again\n"
                 "  --loop-points S E    MIDI only: loop from tick S to tick E (768 ticks a quarter note)\n"
                 "  --rate HZ            sample rate of the mix (default 44100)\n"
                 "  --tail SECONDS       what follows the end: released notes and reverb (default 2)\n");
}

// The whole text must be a base-10 number in [low, high]: "12" passes, while "12x", "" and
// out-of-range numbers fail.
bool ParseNumber(const char* text, int64_t low, int64_t high, int64_t& value) {
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int64_t value = 0;
        // Each option's value is consumed before it is checked; a missing or bad value falls
        // through to the last branch, which refuses any argument starting with '-'.
        if (arg == "--loops" && hasValue && ParseNumber(argv[++i], 0, 10000, value)) {
            options.loops = static_cast<int>(value);
        } else if (arg == "--rate" && hasValue && ParseNumber(argv[++i], 8000, 192000, value)) {
            options.rate = static_cast<int>(value);
        } else if (arg == "--tail" && hasValue && ParseNumber(argv[++i], 0, 60, value)) {
            options.tailSeconds = static_cast<double>(value);
        } else if (arg == "--loop-points" && i + 2 < argc && ParseNumber(argv[i + 1], 0, INT32_MAX, options.loopStart) &&
                   ParseNumber(argv[i + 2], 0, INT32_MAX, options.loopEnd)) {
            options.loopPoints = true;
            i += 2;
        } else if (!arg.empty() && arg[0] != '-') {
            files.push_back(arg);
        } else {
            return false;
        }
    }
    // Exactly two plain arguments: the input, then the output.
    if (files.size() != 2) {
        return false;
    }
    options.input = files[0];
    options.output = files[1];
    return true;
}

// Low byte first: 0x1234 with 2 bytes gives 0x34, then 0x12.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

bool WriteWave(const std::string& path, const std::vector<int16_t>& stereo, int rate) {
    // Two bytes per sample, with samples interleaved left and right.
    const uint32_t dataBytes = static_cast<uint32_t>(stereo.size() * 2);
    std::vector<uint8_t> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts the 36 header bytes after it plus the data.
    PutLittleEndian(header, 36 + dataBytes, 4);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(header, 16, 4);
    PutLittleEndian(header, 1, 2); // PCM
    PutLittleEndian(header, 2, 2);
    PutLittleEndian(header, static_cast<uint32_t>(rate), 4);
    // 16-bit stereo takes 4 bytes a frame, so 44100 Hz gives 176400 bytes a second.
    PutLittleEndian(header, static_cast<uint32_t>(rate) * 4, 4);
    PutLittleEndian(header, 4, 2);
    PutLittleEndian(header, 16, 2);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(header, dataBytes, 4);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    written = written && std::fwrite(stereo.data(), 2, stereo.size(), file) == stereo.size();
    // The file counts as written only if both writes and the close succeed.
    return std::fclose(file) == 0 && written;
}

class Renderer {
public:
    explicit Renderer(CDirectSound& device) : device_(device) {}

    // Appends frames*2 samples of interleaved stereo and has the device mix into them.
    void Render(int64_t frames) {
        const size_t start = out_.size();
        out_.resize(start + static_cast<size_t>(frames) * 2);
        device_.Render(out_.data() + start, static_cast<int>(frames));
    }
    const std::vector<int16_t>& Output() const { return out_; }

private:
    CDirectSound& device_;
    std::vector<int16_t> out_;
};

// Plays until the tune ends or, looping, until it is about to loop once more
// than asked: a loop shows as the position going back.
void PlayThrough(ISoundOutput& tune, Renderer& renderer, const Options& options) {
    // In frames: 30 minutes at 44100 Hz is 79,380,000.
    const int64_t longest = kLongestSeconds * options.rate;
    int loopsHeard = 0;
    int lastPosition = tune.GetCurrentPos();
    for (int64_t rendered = 0; tune.IsPlay() && rendered < longest; rendered += kPieceFrames) {
        renderer.Render(kPieceFrames);
        const int position = tune.GetCurrentPos();
        // A position that goes back counts as one loop: with loops at 2, the third backward jump
        // stops the render, at most one step after that loop began.
        if (position < lastPosition && ++loopsHeard > options.loops) {
            break;
        }
        lastPosition = position;
    }
    tune.Stop();
}

bool IsMidiName(const std::string& name) {
    // The last four characters, case folded: "SONG.MID" matches, while ".midi" and names shorter
    // than four characters do not.
    std::string extension = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mid";
}

// The tune opened and ready to play, or null after saying why not.
std::unique_ptr<ISoundOutput> OpenTune(const Options& options) {
    int looped = 0;
    int opened = 0;
    std::unique_ptr<ISoundOutput> tune;
    if (IsMidiName(options.input)) {
        auto midi = std::make_unique<CGameMIDIOutput>();
        opened = midi->Open(options.input.c_str());
        // Loop points are set only on a MIDI tune that opened, and only when asked for.
        looped = opened == 0 && options.loopPoints ? midi->SetLoopPoints(options.loopStart, options.loopEnd) : 0;
        tune = std::move(midi);
    } else {
        tune = std::make_unique<CStreamOutput>();
        opened = tune->Open(options.input.c_str());
    }
    // The results are told apart: -1 for a missing synthesiser, any other nonzero for a failed
    // open, then a loop-point failure.
    if (opened == -1) {
        std::fprintf(stderr, "hz_render: no MIDI synthesiser (is a General MIDI soundfont installed?)\n");
    } else if (opened != 0) {
        std::fprintf(stderr, "hz_render: cannot open %s (result %d)\n", options.input.c_str(), opened);
    } else if (looped != 0) {
        std::fprintf(stderr, "hz_render: the loop points do not fit the tune (result %d)\n", looped);
    } else {
        return tune;
    }
    return nullptr;
}

int Run(const Options& options) {
    // The headless device at the wanted rate must be chosen before the first sound user asks for
    // the device.
    UseHeadlessSoundDevice(true, options.rate);
    AddSoundUser();
    CDirectSound* device = GetDirectSound();
    int result = 1;
    std::unique_ptr<ISoundOutput> tune = device != nullptr ? OpenTune(options) : nullptr;
    if (tune != nullptr) {
        Renderer renderer(*device);
        // Loop play mode is on only when loops were asked for; PlayThrough counts them.
        tune->SetLoopPlayMode(options.loops > 0);
        tune->Play();
        PlayThrough(*tune, renderer, options);
        // The tail is rendered after the stop, so released notes and reverb end the file: 2
        // seconds at 44100 Hz adds 88200 frames.
        renderer.Render(static_cast<int64_t>(options.tailSeconds * options.rate));
        result = WriteWave(options.output, renderer.Output(), options.rate) ? 0 : 1;
        if (result != 0) {
            std::fprintf(stderr, "hz_render: cannot write %s\n", options.output.c_str());
        }
    }
    // The tune is freed before the sound user that Run added is released.
    tune.reset();
    ReleaseSoundUser();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    // Bad arguments print the usage and exit with 2; otherwise the exit code is Run's, 0 when
    // written and 1 on any failure.
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    return Run(options);
}
