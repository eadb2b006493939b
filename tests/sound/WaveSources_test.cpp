/*
 * Tests for three audio readers: the wave chunk parser, the MP3 layout parser behind Mp3File, and
 * the ACM-based decoder. The wave and MP3 cases build files in memory with the fixture helpers and
 * patch single 32-bit fields with PutLittleEndian32. They then check the layout each parser
 * reports, or that it refuses the file. Corrupt waves are also written to a temporary folder and
 * opened through MmioFile, so the first error-log line can be compared. The last case uses the
 * external sox and lame programs to make a real MP3, and checks that ID3 tags change neither the
 * data span nor the decoded PCM.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/ErrorLog.h"
#include "sound/AcmToPcm.h"
#include "sound/MmioFile.h"
#include "sound/Mp3File.h"
#include "sound/Mp3Header.h"
#include "sound/WaveParser.h"
#include "tests/sound/AudioFixtures.h"
#include "tests/support/PackWriter.h"
#include "tests/support/TempDir.h"

namespace {

using namespace audio_fixtures;

// The CD format is 44100 Hz, 2 channels and 16 bits, so one frame is 4 bytes, which is the
// blockAlign the cases expect.
const SoundBufferFormat kCd{44100, 2, 16};

TEST(WaveParser, FindsTheFormatAndTheDataAfterOtherChunks) {
    Bytes wave = PcmWave(kCd, Bytes(400, 7));
    // An odd-sized chunk (with its pad byte) between "fmt " and "data".
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where "data" starts in the 44-byte header PcmWave writes, right after the
    // 16-byte format chunk. The 12 inserted bytes are an 8-byte chunk header, 3 bytes of body and
    // the pad byte that keeps the next chunk on an even offset.
    wave.insert(wave.begin() + 36, list.begin(), list.end());
    // The RIFF size at offset 4 counts everything after its own 8 bytes, so it has to grow with
    // the insert. Left at 436, the form would end 12 bytes before the file does.
    PutLittleEndian32(wave, 4, static_cast<uint32_t>(wave.size() - 8));
    WaveLayout layout;
    ASSERT_EQ(ParseWave(wave.data(), wave.size(), layout), WaveParse::kOk);
    EXPECT_EQ(layout.format.formatTag, 1);
    EXPECT_EQ(layout.format.blockAlign, 4);
    // 44 + 12 = 56, so the parser must skip the odd chunk together with its pad byte.
    EXPECT_EQ(layout.dataOffset, 44u + list.size());
    EXPECT_EQ(layout.dataSize, 400u);
}

// What a program writing a wave to a pipe leaves: sizes it could not go
// back to fill in, or a file cut short after them.
TEST(WaveParser, SizesPastTheEndHoldTheWholeFramesTheFileHas) {
    struct Case {
        const char* what;
        uint32_t riffSize;
        uint32_t dataSize;
        size_t cut; // bytes cut off the end
        uint32_t expected;
    };
    // 436 is the correct RIFF size: the 400 data bytes plus the 36 header bytes after offset 8.
    const Case cases[] = {
        {"both sizes unknown", 0xFFFFFFFF, 0xFFFFFFFF, 0, 400},
        {"data size unknown", 436, 0xFFFFFFFF, 0, 400},
        {"cut inside a frame", 436, 400, 7, 392},
    };
    for (const Case& c : cases) {
        Bytes wave = PcmWave(kCd, Bytes(400, 7));
        // Offsets 4 and 40 hold the RIFF size and the data chunk size in the header PcmWave
        // writes.
        PutLittleEndian32(wave, 4, c.riffSize);
        PutLittleEndian32(wave, 40, c.dataSize);
        // Cutting 7 bytes leaves 393 data bytes, which is 98 whole 4-byte frames. The expected
        // size is therefore 392, and the partial frame is dropped.
        wave.resize(wave.size() - c.cut);
        WaveLayout layout;
        ASSERT_EQ(ParseWave(wave.data(), wave.size(), layout), WaveParse::kOk) << c.what;
        EXPECT_EQ(layout.dataOffset, 44u) << c.what;
        EXPECT_EQ(layout.dataSize, c.expected) << c.what;
    }
}

TEST(WaveParser, CorruptFilesAreRefusedWithTheirLogLine) {
    const std::string noFormat = "CSound::LoadWaveFile : fmtチャンクが指定できない";
    const std::string noData = "CSound::LoadWaveFile : データチャンクに行けない";
    struct Case {
        const char* what;
        size_t offset; // where to write `value` (32 bits) in a good file
        uint32_t value;
        WaveParse result;
        std::string line;
    };
    // Each case damages one field of a good file. Offset 16 is the format chunk length, 22 the
    // channel count, 24 the sample rate, 32 the block align, 36 the data chunk id and 8 the form
    // type.
    const Case cases[] = {
        {"format chunk shorter than 16 bytes", 16, 14, WaveParse::kNoFormat, noFormat},
        {"format chunk past the end", 16, 0x7FFFFFF0, WaveParse::kNoFormat, noFormat},
        {"no channels", 22, 0xAC440000u, WaveParse::kNoFormat, noFormat},
        {"rate 0", 24, 0, WaveParse::kNoFormat, noFormat},
        {"block align 0", 32, 16u << 16, WaveParse::kNoFormat, noFormat},
        {"data chunk renamed", 36, 0x61746164 ^ 0x20, WaveParse::kNoData, noData},
        {"not a WAVE form", 8, 0x45564157 ^ 0x20, WaveParse::kNotWave, ""},
    };
    TempDir temp;
    for (const Case& c : cases) {
        Bytes wave = PcmWave(kCd, Bytes(400, 7));
        PutLittleEndian32(wave, c.offset, c.value);
        WaveLayout layout;
        EXPECT_EQ(ParseWave(wave.data(), wave.size(), layout), c.result) << c.what;

        std::vector<std::string> log;
        // The listener is swapped in only around Open, and the previous one is put back, so lines
        // logged elsewhere do not land in this vector.
        auto previous = SetErrorLogListener([&](const std::string& line) { log.push_back(line); });
        MmioFile file;
        EXPECT_FALSE(file.Open(temp.Write("bad.wav", wave))) << c.what;
        SetErrorLogListener(previous);
        // A form that is not WAVE logs nothing, so its expected line is empty, which is also what
        // an empty log compares as.
        EXPECT_EQ(log.empty() ? "" : log[0], c.line) << c.what;
    }
    WaveLayout layout;
    // Every prefix shorter than the 44-byte header of an empty-data wave is refused, starting from
    // the empty buffer.
    for (size_t size = 0; size < 44; ++size) {
        const Bytes wave = PcmWave(kCd, {});
        EXPECT_NE(ParseWave(wave.data(), size, layout), WaveParse::kOk) << size;
    }
}

// Reads from bytes in memory as a file would.
ReadAt MemoryReader(const Bytes& file) {
    // The lambda keeps a reference to file, so the Bytes must outlive every use of the reader.
    // Checking offset first and then comparing bytes against size - offset means a large offset
    // plus count cannot overflow and pass.
    return [&file](uint64_t offset, uint8_t* out, uint32_t bytes) {
        if (offset > file.size() || bytes > file.size() - offset) {
            return false;
        }
        std::memcpy(out, file.data() + offset, bytes);
        return true;
    };
}

Bytes Id3v2(uint8_t version, uint8_t flags, uint32_t body) {
    // The ten-byte ID3v2 header has the version in byte 3 and the flags in byte 5. The body length
    // follows in four bytes of 7 bits each, high part first, so a body of 300 is stored as 0, 0,
    // 2, 44.
    Bytes tag = {'I', 'D', '3', version, 0, flags,
                 static_cast<uint8_t>((body >> 21) & 0x7F), static_cast<uint8_t>((body >> 14) & 0x7F),
                 static_cast<uint8_t>((body >> 7) & 0x7F), static_cast<uint8_t>(body & 0x7F)};
    // Frame-sync look-alikes, which a decoder fed the tag would take for audio.
    for (uint32_t i = 0; i < body; ++i) {
        tag.push_back(i % 4 == 0 ? 0xFF : i % 4 == 1 ? 0xFB : 0x90);
    }
    return tag;
}

Bytes Id3v1() {
    // An ID3v1 tag is 128 bytes beginning with "TAG"; the rest is left as spaces.
    Bytes tag(128, ' ');
    std::memcpy(tag.data(), "TAG", 3);
    return tag;
}

TEST(Mp3Header, FrameHeaderFieldsGiveTheLayer3Format) {
    struct Case {
        Bytes header;
        bool accepted;
        int channels;
        int rate;
        uint32_t avgBytes;
        int frameSize;
    };
    // The expected frame sizes fit 144 × bit rate / sample rate rounded down: for example, 144 ×
    // 128000 / 44100 = 417.96 gives 417. avgBytes is the bit rate divided by 8, so 128000 / 8 =
    // 16000.
    const Case cases[] = {
        {{0xFF, 0xFB, 0x90, 0x00}, true, 2, 44100, 16000, 417},  // MPEG-1 layer 3, 128 kbit/s
        {{0xFF, 0xFB, 0x94, 0xC0}, true, 1, 48000, 16000, 384},  // mono, 48 kHz
        {{0xFF, 0xF3, 0x84, 0x40}, true, 2, 24000, 8000, 384},   // MPEG-2 layer 3, 64 kbit/s
        {{0xFF, 0xFD, 0xE0, 0x00}, true, 2, 44100, 48000, 1253}, // MPEG-1 layer 2, 384 kbit/s
        {{0xFF, 0xF9, 0x90, 0x00}, false, 0, 0, 0, 0}, // layer bits 0
        {{0xFF, 0xFB, 0x00, 0x00}, false, 0, 0, 0, 0}, // free bit rate
        {{0xFF, 0xFB, 0xF0, 0x00}, false, 0, 0, 0, 0}, // forbidden bit rate
        {{0xFF, 0xFB, 0x9C, 0x00}, false, 0, 0, 0, 0}, // reserved sampling rate
        {{0xFF, 0x07, 0x90, 0x00}, false, 0, 0, 0, 0}, // no sync bits in byte 1
        {{0xFE, 0xFB, 0x90, 0x00}, false, 0, 0, 0, 0}, // no sync byte
    };
    for (const Case& c : cases) {
        Bytes file = c.header;
        // With no tags in the padded file, all 1000 bytes count as data, starting at the header.
        file.resize(1000, 0x55);
        Mp3Layout layout;
        ASSERT_EQ(ParseMp3Layout(MemoryReader(file), file.size(), layout), c.accepted)
            << std::hex << int(c.header[1]) << int(c.header[2]);
        if (!c.accepted) {
            continue;
        }
        const WaveFormat& f = layout.format;
        EXPECT_EQ(f.formatTag, 0x55);
        EXPECT_EQ(f.channels, c.channels);
        EXPECT_EQ(static_cast<int>(f.samplesPerSec), c.rate);
        EXPECT_EQ(f.avgBytesPerSec, c.avgBytes);
        EXPECT_EQ(f.blockAlign, 1);
        EXPECT_EQ(f.extra.size(), 12u);
        // Among the 12 extra bytes, bytes 6–7 hold the frame size and bytes 8–9 a frame count of
        // 1, both little-endian.
        EXPECT_EQ(f.extra[8] | (f.extra[9] << 8), 1u);
        EXPECT_EQ(f.extra[6] | (f.extra[7] << 8), c.frameSize);
        EXPECT_EQ(layout.dataOffset, 0u) << "the decoder sees the first frame";
        EXPECT_EQ(layout.dataSize, 1000u);
    }
}

TEST(Mp3Header, TagsAreLeftOutOfTheData) {
    const Bytes frame = {0xFF, 0xFB, 0x90, 0x00};
    struct Case {
        const char* what;
        Bytes v2;
        uint32_t tagLength; // what the header says, footer included
        bool v1;
    };
    // 310 is the 10-byte header plus the 300-byte body. 320 adds the 10-byte footer that only a
    // version 4 tag with flag 0x10 has.
    const Case cases[] = {
        {"ID3v2.3", Id3v2(3, 0x10, 300), 310, true}, // the footer flag counts only from version 4
        {"ID3v2.4 with footer", Id3v2(4, 0x10, 300), 320, true},
        {"ID3v2.4", Id3v2(4, 0, 300), 310, false},
    };
    for (const Case& c : cases) {
        Bytes file = c.v2;
        // Only the footer case grows here, by ten zero bytes where the footer goes.
        file.resize(c.tagLength, 0);
        file.insert(file.end(), frame.begin(), frame.end());
        file.resize(file.size() + 2000, 0x11);
        if (c.v1) {
            const Bytes tag = Id3v1();
            file.insert(file.end(), tag.begin(), tag.end());
        }
        Mp3Layout layout;
        ASSERT_TRUE(ParseMp3Layout(MemoryReader(file), file.size(), layout)) << c.what;
        EXPECT_EQ(layout.dataOffset, c.tagLength) << c.what;
        // 2004 is the 4-byte frame header plus 2000 filler bytes; the trailing 128-byte ID3v1 tag
        // is not counted.
        EXPECT_EQ(layout.dataSize, 2004u) << c.what;
    }
    Mp3Layout layout;
    Bytes pastTheEnd = Id3v2(3, 0, 1000);
    // The file holds the 10 header bytes, the 1000-byte body and then 127 bytes of 0xFF, and the
    // parser must refuse it.
    pastTheEnd.resize(1000 + 10 + 128 - 1, 0xFF);
    EXPECT_FALSE(ParseMp3Layout(MemoryReader(pastTheEnd), pastTheEnd.size(), layout)) << "tag past the end";
    const Bytes tiny(128, 0xFF);
    EXPECT_FALSE(ParseMp3Layout(MemoryReader(tiny), tiny.size(), layout));
    // 0xFF 0xFB "TA" is a frame header, and "TAG" begins 128 bytes before the end.
    Bytes overlapping = {0xFF, 0xFB};
    const Bytes tag = Id3v1();
    overlapping.insert(overlapping.end(), tag.begin(), tag.end());
    EXPECT_FALSE(ParseMp3Layout(MemoryReader(overlapping), overlapping.size(), layout))
        << "a trailing tag over the frame header";
}

TEST(Mp3File, AnMp3WithBothTagsDecodesExactlyAsWithout) {
    TempDir temp;
    const std::string wave = temp.File("tone.wav");
    // The tone is made with sox and encoded with lame at 128 kbit/s.
    ASSERT_TRUE(SoxTone(wave, 1.0, {"-b", "16"}));
    const std::string plain = temp.File("plain.mp3");
    ASSERT_TRUE(RunProgram({"lame", "--quiet", "-b", "128", wave, plain}));
    Bytes tagged = Id3v2(3, 0, 4000);
    const Bytes body = ReadWholeFile(plain);
    tagged.insert(tagged.end(), body.begin(), body.end());
    const Bytes v1 = Id3v1();
    tagged.insert(tagged.end(), v1.begin(), v1.end());
    temp.Write("tagged.mp3", tagged);

    Mp3File source;
    ASSERT_TRUE(source.Open(temp.File("tagged.mp3")));
    // GetSize counts only the encoder's output; the 4010-byte v2 tag in front and the 128-byte v1
    // tag behind are both left out.
    EXPECT_EQ(source.GetSize(), body.size());
    Bytes data(source.GetSize() + 100);
    // The buffer is 100 bytes larger than the data, so the read must stop at the v1 tag and return
    // exactly the body's length.
    ASSERT_EQ(source.Read(data.data(), static_cast<uint32_t>(data.size())), body.size());
    EXPECT_TRUE(std::equal(body.begin(), body.end(), data.begin()));

    std::vector<Bytes> decoded;
    for (const char* name : {"plain.mp3", "tagged.mp3"}) {
        AcmToPcm reader;
        ASSERT_TRUE(reader.Open(temp.File(name)));
        Bytes pcm(reader.GetSize());
        ASSERT_EQ(reader.Read(pcm.data(), reader.GetSize()), reader.GetSize());
        decoded.push_back(pcm);
    }
    // Equal PCM from both files shows that the tags, whose body is filled with frame-sync
    // look-alikes, add nothing to the decoded sound.
    EXPECT_EQ(decoded[0], decoded[1]);
}

} // namespace
