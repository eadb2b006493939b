/*
 * Checks that CPCMReaderFactory hands each kind of audio file to the expected reader class, and
 * that the reader decodes it to the same one-second tone. SetUp makes the PCM tone with sox, then
 * an MP3 with lame and an MP3 inside a WAV with ffmpeg. The first test makes the other kinds with
 * sox options and checks type, format, length, byte size and level for each. Other tests cover
 * reading on past the end with looping, and refusing, with one log line each, a file no reader
 * takes and a missing file.
 */
#include "sound/PCMReaderFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/ErrorLog.h"
#include "sound/AcmToPcm.h"
#include "sound/PcmDirectShow.h"
#include "sound/RawWave.h"
#include "tests/sound/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using namespace audio_fixtures;

// Reads a reader to its end (looping off).
std::vector<int16_t> ReadAll(IPCMReader& reader) {
    // Reads from a buffer 4096 samples larger than GetSize promises, so extra data a reader
    // returns shows in the size. Read and GetSize count bytes, hence the halving.
    std::vector<int16_t> out(reader.GetSize() / 2 + 4096);
    const uint32_t got = reader.Read(out.data(), static_cast<uint32_t>(out.size() * 2));
    out.resize(got / 2);
    return out;
}

// `reader` is the expected dynamic type, compared with typeid. An empty soxOptions means SetUp or
// an encoder made the file.
struct Kind {
    const char* file;
    std::vector<std::string> soxOptions; // empty: made another way
    const std::type_info& reader;
};

class ReaderKinds : public ::testing::Test {
protected:
    // The fixture runs afresh for each test, so every test gets a new temporary folder with these
    // three files.
    void SetUp() override {
        pcm = temp.File("pcm.wav");
        ASSERT_TRUE(SoxTone(pcm, 1.0, {"-b", "16"}));
        // The MP3 is encoded from the 16-bit tone at 128 kbit/s.
        ASSERT_TRUE(RunProgram({"lame", "--quiet", "-b", "128", pcm, temp.File("tone.mp3")}));
        // The same tone as MP3 data inside a WAV container.
        ASSERT_TRUE(RunProgram({"ffmpeg", "-loglevel", "error", "-i", pcm, "-c:a", "libmp3lame", "-b:a", "128k",
                         temp.File("mp3in.wav")}));
    }
    TempDir temp;
    std::string pcm;
};

TEST_F(ReaderKinds, EachKindOfFileGoesToItsReaderAndDecodesToTheTone) {
    const Kind kinds[] = {
        {"pcm.wav", {}, typeid(RawWave)},
        {"u8.wav", {"-b", "8"}, typeid(RawWave)},
        {"pcm24.wav", {"-b", "24"}, typeid(AcmToPcm)},
        {"ima.wav", {"-e", "ima-adpcm"}, typeid(AcmToPcm)},
        {"ms.wav", {"-e", "ms-adpcm"}, typeid(AcmToPcm)},
        {"ulaw.wav", {"-e", "u-law"}, typeid(AcmToPcm)},
        {"alaw.wav", {"-e", "a-law"}, typeid(AcmToPcm)},
        {"tone.mp3", {}, typeid(AcmToPcm)},
        {"mp3in.wav", {}, typeid(AcmToPcm)},
        {"tone.ogg", {"-C", "3"}, typeid(PcmDirectShow)},
        {"tone.flac", {"-b", "16"}, typeid(PcmDirectShow)},
    };
    CPCMReaderFactory factory;
    for (const Kind& kind : kinds) {
        const std::string path = temp.File(kind.file);
        if (!kind.soxOptions.empty()) {
            ASSERT_TRUE(SoxTone(path, 1.0, kind.soxOptions)) << kind.file;
        }
        std::unique_ptr<IPCMReader> reader = factory.CreateReader(path);
        ASSERT_NE(reader, nullptr) << kind.file;
        // Through a reference, typeid gives the reader's dynamic type.
        const IPCMReader& r = *reader;
        EXPECT_EQ(typeid(r), kind.reader) << kind.file;
        EXPECT_EQ(reader->GetFormat().sampleRate, 44100) << kind.file;
        EXPECT_EQ(reader->GetFormat().channels, 2) << kind.file;
        // MPEG lengths are estimated from the bit rate and include the encoder's padding.
        EXPECT_NEAR(reader->GetLength(), 1000, 80) << kind.file;
        const std::vector<int16_t> samples = ReadAll(*reader);
        // GetSize is the decoded byte count, two for each sample read.
        EXPECT_EQ(samples.size() * 2, reader->GetSize()) << kind.file;
        // The level is checked only for readers that decode to 16 bits.
        if (reader->GetFormat().bitsPerSample == 16) {
            // The tone at half scale, well past the decoders' start-up.
            const int peak = Peak(samples, 22050, 4410);
            EXPECT_NEAR(peak, 16384, 1200) << kind.file;
        }
    }
}

TEST_F(ReaderKinds, ALoopingReaderReadsOnFromTheStart) {
    CPCMReaderFactory factory;
    for (const char* name : {"pcm.wav", "tone.mp3"}) {
        std::unique_ptr<IPCMReader> reader = factory.CreateReader(temp.File(name));
        ASSERT_NE(reader, nullptr);
        EXPECT_FALSE(reader->SetLoop(true));
        const uint32_t size = reader->GetSize();
        std::vector<uint8_t> first(size);
        std::vector<uint8_t> twice(2 * size);
        ASSERT_EQ(reader->Read(first.data(), size), size);
        reader->SetPos(0);
        // After SetLoop(true) and a rewind, a read of twice the size must be filled completely;
        // its second half must match the first read.
        ASSERT_EQ(reader->Read(twice.data(), 2 * size), 2 * size) << name;
        EXPECT_TRUE(std::equal(first.begin(), first.end(), twice.begin() + size)) << name;
    }
}

TEST_F(ReaderKinds, AFileNoReaderTakesIsLoggedAndRefused) {
    std::vector<std::string> log;
    auto previous = SetErrorLogListener([&](const std::string& line) { log.push_back(line); });
    const std::string path = temp.Write("notes.txt", std::string(4000, 'x'));
    // Four thousand bytes of text are refused.
    EXPECT_EQ(CPCMReaderFactory().CreateReader(path), nullptr);
    EXPECT_EQ(CPCMReaderFactory().CreateReader(temp.File("missing.wav")), nullptr);
    SetErrorLogListener(previous);
    // Each of the two refusals adds exactly one log line.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "CPCMReaderFactory::CreateReader Openできない-" + path);
}

} // namespace
