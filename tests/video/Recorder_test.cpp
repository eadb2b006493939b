/*
 * Records synthetic pictures through CAviRecorder and CVideoEncoder, decodes the files with
 * DecodeVideo and compares pixels, frame rate, orientation and key frames. One suite runs per
 * codec and container pair. Failure cases are also covered: an unwritable target, a container that
 * cannot hold the codec, and a full disk simulated with RLIMIT_FSIZE in a forked child. So are
 * refusals to overwrite the replay source or non-video files, and replacing an existing video only
 * once the new one is finished. The remaining tests check that FFV1 output bytes do not change
 * with parallel coding and that compression settings text parses and round-trips.
 */
#include "platform/video/AviRecorder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/video/VideoTarget.h"
#include "tests/support/TempDir.h"
#include "tests/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/md5.h>
}

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Flat areas as in the game, a band of its own colour at the top and at
// the bottom (so a picture upside down shows), and a block that moves on
// with the frame number.
CSurface TestPicture(int number) {
    CSurface picture;
    picture.CreateSurface(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        uint32_t* row = picture.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            // Green steps by 30 per 40 columns and blue is y/2. For x = 85, y = 100 that gives
            // 0xFF003C32.
            uint32_t colour = 0xFF000000u | static_cast<uint32_t>((x / 40) * 30) << 8 | static_cast<uint32_t>(y / 2);
            if (y < 24) colour = 0xFFE02020u;
            if (y >= kHeight - 24) colour = 0xFF2040E0u;
            // The 32 × 32 block starts at x = 8 × number. Frame 11 covers x 88..119, still inside
            // the 320 columns.
            if (x >= number * 8 && x < number * 8 + 32 && y >= 100 && y < 132) colour = 0xFFFFFFFFu;
            row[x] = colour;
        }
    }
    return picture;
}

std::vector<uint32_t> PixelsOf(const CSurface& picture) {
    // Reads the whole picture as one contiguous block, so the surface must be exactly kWidth ×
    // kHeight.
    return std::vector<uint32_t>(picture.Pixels(), picture.Pixels() + kWidth * kHeight);
}

std::vector<uint32_t> UpsideDown(const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> flipped(pixels.size());
    // Row y moves to row 239 - y.
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(pixels.begin() + y * kWidth, kWidth, flipped.begin() + (kHeight - 1 - y) * kWidth);
    return flipped;
}

struct CodecCase {
    VideoCompression compression;
    const char* file;
    const char* decoder;
    double tolerance; // mean channel difference allowed; 0 lossless
};

class RecorderCodecTest : public ::testing::TestWithParam<CodecCase> {
protected:
    TempDir folder;
};

constexpr int kFrames = 12;

TEST_P(RecorderCodecTest, WritesEveryFrameUprightAt40FramesPerSecond) {
    const CodecCase& param = GetParam();
    const std::string file = folder.File(param.file);
    {
        // The scope ends the recorder, which finishes the file before it is decoded.
        CAviRecorder recorder(file, param.compression);
        ASSERT_TRUE(recorder.IsRecording()) << recorder.GetError();
        for (int i = 0; i < kFrames; ++i) recorder.AddFrame(TestPicture(i));
        EXPECT_EQ(recorder.GetFrameCount(), kFrames);
    }
    const DecodedVideo video = DecodeVideo(file);
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.codec, param.decoder);
    EXPECT_EQ(video.width, kWidth);
    EXPECT_EQ(video.height, kHeight);
    // Checks num/den = 40 by cross-multiplying, so an unreduced rate such as 80/2 also passes.
    EXPECT_EQ(video.frameRateNum * 1, video.frameRateDen * 40);
    // The exact 1/40 time base is only required of AVI files.
    if (std::string(param.file).ends_with(".avi")) {
        EXPECT_EQ(video.timeBaseNum, 1);
        EXPECT_EQ(video.timeBaseDen, 40);
    }
    EXPECT_EQ(video.streamTitle, "hobunzVideo");
    EXPECT_EQ(video.decodeErrors, 0);
    ASSERT_EQ(video.frames.size(), static_cast<size_t>(kFrames));

    for (int number : {0, kFrames - 1}) {
        const std::vector<uint32_t> expected = PixelsOf(TestPicture(number));
        const std::vector<uint32_t>& decoded = video.frames[number];
        if (param.tolerance == 0.0) {
            EXPECT_EQ(MeanDifference(decoded, expected, kWidth, 0, kHeight), 0.0) << "frame " << number;
        } else {
            EXPECT_LT(MeanDifference(decoded, expected, kWidth, 0, kHeight), param.tolerance) << "frame " << number;
        }
        // Upright: the rows near the top are the picture's top rows.
        EXPECT_LE(MeanDifference(decoded, expected, kWidth, 2, 20), param.tolerance + 0.5);
        // Rows 2 to 20 lie in the red top band. Flipped, they would be the blue bottom band, far
        // more than 50 apart on average.
        EXPECT_GT(MeanDifference(decoded, UpsideDown(expected), kWidth, 2, 20), 50.0);
    }

    // Key frames: every frame, unless the codec has inter frames and was
    // given an interval.
    ASSERT_EQ(video.keyPackets.size(), static_cast<size_t>(kFrames));
    // Codecs without inter frames key every packet. For keyFrameEvery 5, packets 0, 5 and 10 are
    // keys.
    const int every = TraitsOf(param.compression.codec).hasKeyFrames ? param.compression.keyFrameEvery : 1;
    for (int i = 0; i < kFrames; ++i) EXPECT_EQ(video.keyPackets[i], i % every == 0) << "packet " << i;
}

// Case names come from the codec's name and the case index, such as "h264_3".
INSTANTIATE_TEST_SUITE_P(
    Codecs, RecorderCodecTest,
    ::testing::Values(CodecCase{DefaultCompression(VideoCodec::Ffv1), "v.avi", "ffv1", 0.0},
                      CodecCase{DefaultCompression(VideoCodec::Raw), "v.avi", "rawvideo", 0.0},
                      CodecCase{DefaultCompression(VideoCodec::Mjpeg), "v.avi", "mjpeg", 3.0},
                      CodecCase{{VideoCodec::H264, 65, 0, 5}, "v.avi", "h264", 3.0},
                      CodecCase{{VideoCodec::H264, -1, 2000, 5}, "v.avi", "h264", 4.0},
                      CodecCase{{VideoCodec::H264, 100, 0, 4}, "v.mp4", "h264", 2.0},
                      CodecCase{DefaultCompression(VideoCodec::Ffv1), "v.mkv", "ffv1", 0.0}),
    [](const auto& info) {
        return std::string(TraitsOf(info.param.compression.codec).name) + "_" + std::to_string(info.index);
    });

TEST(RecorderTest, UnwritableTargetIsNotRecordingAndLeavesNoFile) {
    TempDir folder;
    // The folder in the path does not exist, so opening fails with kFileFailed before any file is
    // made.
    const std::string file = folder.File("missing folder/v.avi");
    CAviRecorder recorder(file, VideoCompression{});
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.GetError(), CVideoEncoder::kFileFailed);
    // A frame given to a recorder that is not recording is dropped and the count stays 0.
    recorder.AddFrame(TestPicture(0));
    EXPECT_EQ(recorder.GetFrameCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RecorderTest, ContainerThatCannotHoldTheCodecLeavesNoFile) {
    TempDir folder;
    const std::string file = folder.File("v.mp4");
    // Raw video into an .mp4 is refused before any file is created.
    CAviRecorder recorder(file, DefaultCompression(VideoCodec::Raw));
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RecorderTest, PictureOfAnotherSizeIsCutToTheFrame) {
    TempDir folder;
    const std::string file = folder.File("v.avi");
    CSurface big;
    big.CreateSurface(400, 300);
    big.Clear();
    const CSurface picture = TestPicture(3);
    // Only the top-left 320 × 240 holds the test picture, and the exact 0.0 match relies on the
    // default compression being lossless.
    big.BlitOpaque(&picture, 0, 0);
    {
        CAviRecorder recorder(file, VideoCompression{});
        recorder.AddFrame(big);
    }
    const DecodedVideo video = DecodeVideo(file);
    ASSERT_EQ(video.frames.size(), 1u);
    EXPECT_EQ(MeanDifference(video.frames[0], PixelsOf(TestPicture(3)), kWidth, 0, kHeight), 0.0);
}

// The disk fills up while recording: the recorder stops, and the file keeps
// the frames written before, each whole and in order (FFV1 codes several
// frames at once and writes them as they come back).
TEST(RecorderTest, FullDiskStopsTheRecordingAndKeepsAReadableFile) {
    struct Case {
        VideoCodec codec;
        rlim_t room; // bytes the file may take: about nine raw frames, or a few FFV1 ones
    };
    // Raw gets room for about nine frames; FFV1 compresses far more, so 40000 bytes holds only a
    // few.
    for (const Case& c : {Case{VideoCodec::Raw, 3'000'000}, Case{VideoCodec::Ffv1, 40'000}}) {
        SCOPED_TRACE(TraitsOf(c.codec).name);
        TempDir folder;
        const std::string file = folder.File("v.avi");
        constexpr int kTries = 120;
        // The file-size limit is set in a child so it never applies to the test process itself.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing
            // the child.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.room, c.room};
            setrlimit(RLIMIT_FSIZE, &limit);
            CAviRecorder recorder(file, DefaultCompression(c.codec));
            for (int i = 0; i < kTries; ++i) recorder.AddFrame(TestPicture(i));
            const bool stopped = !recorder.IsRecording() && recorder.GetError() == CVideoEncoder::kWriteFailed;
            // _exit skips the test framework's exit handlers, which belong to the parent. The
            // status carries the result back.
            _exit(stopped ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the recorder did not stop";

        const DecodedVideo video = DecodeVideo(file);
        ASSERT_TRUE(video.opened);
        ASSERT_GE(video.frames.size(), 1u);
        // The recording stopped early, and each frame kept matches the picture of its own number
        // exactly.
        EXPECT_LT(video.frames.size(), static_cast<size_t>(kTries));
        for (size_t i = 0; i < video.frames.size(); ++i)
            EXPECT_EQ(MeanDifference(video.frames[i], PixelsOf(TestPicture(static_cast<int>(i))), kWidth, 0, kHeight),
                      0.0)
                << "frame " << i;
    }
}

std::string Bytes(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The video's own source, however its name is written, and any existing
// file that is not a video are refused and stay byte for byte.
TEST(RecorderTest, RefusesTheSourceAndFilesThatAreNoVideo) {
    TempDir folder;
    // Three plain files plus the symlink below make the 4 entries counted at the end.
    const std::string replay = folder.Write("000.hzr", "hobunzs1 replay bytes");
    const std::string other = folder.Write("001.hzr", "hobunzs1 another replay");
    const std::string collection = folder.Write("stages.hzs", "hobunzs1 stages");
    std::filesystem::create_symlink(replay, folder.File("link.avi"));
    struct Case {
        std::string target;
        int error;
    } cases[] = {
        {replay, CAviRecorder::kSameAsSource},
        {folder.Path().string() + "/./000.hzr", CAviRecorder::kSameAsSource},
        {folder.File("link.avi"), CAviRecorder::kSameAsSource},
        {other, CAviRecorder::kNotAVideo},
        {collection, CAviRecorder::kNotAVideo},
    };
    // The first three targets name the replay itself, directly, through "/./" and through a link.
    // The last two are existing files that are no video.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string before = Bytes(c.target);
        {
            CAviRecorder recorder(c.target, VideoCompression{}, replay);
            EXPECT_FALSE(recorder.IsRecording());
            EXPECT_EQ(recorder.GetError(), c.error);
            // After a refusal, AddFrame must not write to the target either.
            recorder.AddFrame(TestPicture(0));
        }
        EXPECT_EQ(Bytes(c.target), before);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 4);
}

// An existing video is replaced only by a finished one: while recording it
// stays as it was, and a recording that fails leaves it so.
TEST(RecorderTest, AnExistingVideoStaysUntilTheNewOneIsFinished) {
    TempDir folder;
    const std::string file = folder.File("v.avi");
    {
        // A one-frame raw recording produces an existing video for the second recording to
        // replace.
        CAviRecorder recorder(file, DefaultCompression(VideoCodec::Raw));
        recorder.AddFrame(TestPicture(1));
    }
    const std::string old = Bytes(file);
    ASSERT_TRUE(IsVideoFile(file));
    {
        CAviRecorder recorder(file, VideoCompression{});
        ASSERT_TRUE(recorder.IsRecording());
        recorder.AddFrame(TestPicture(2));
        // While the second recording runs, the existing file still holds the old bytes.
        EXPECT_EQ(Bytes(file), old);
    }
    EXPECT_NE(Bytes(file), old);
    EXPECT_EQ(DecodeVideo(file).frames.size(), 1u);

    const std::string whole = Bytes(file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // Raw frames of 320 × 240 do not fit ten times into this limit, so the recording must fail
        // partway.
        const rlimit limit{1'000'000, 1'000'000}; // room for about three raw frames
        setrlimit(RLIMIT_FSIZE, &limit);
        CAviRecorder recorder(file, DefaultCompression(VideoCodec::Raw));
        for (int i = 0; i < 10; ++i) recorder.AddFrame(TestPicture(i));
        _exit(recorder.GetError() == CVideoEncoder::kWriteFailed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the recording did not fail";
    EXPECT_EQ(Bytes(file), whole);
    // The one remaining entry is v.avi itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1); // no temporary file left
}

std::string Md5Of(const std::string& bytes) {
    uint8_t digest[16];
    // FFmpeg's MD5 of the whole file, written below as lowercase hex, high nibble first.
    av_md5_sum(digest, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    std::string hex;
    for (const uint8_t byte : digest) {
        constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// Users compare and cut videos by their bytes: an FFV1 file comes out
// exactly as it always has, however many frames code at once. The digest was
// taken with this FFmpeg, before frames coded in parallel; another FFmpeg may
// write other bytes.
TEST(VideoEncoderTest, Ffv1FileKeepsItsBytesHoweverManyFramesCodeAtOnce) {
    constexpr int kFrames = 30;
    // Checked at compile time. With other library versions, only the comparison between lane
    // counts runs.
    constexpr bool kPinnedFFmpeg = LIBAVCODEC_VERSION_INT == AV_VERSION_INT(59, 37, 100) &&
                                   LIBAVFORMAT_VERSION_INT == AV_VERSION_INT(59, 27, 100);
    TempDir folder;
    std::string oneAtATime;
    // Each lane count writes its own file, and every file must equal the lanes = 1 file byte for
    // byte.
    for (const int lanes : {1, 2, 3, 8}) {
        SCOPED_TRACE(::testing::Message() << "lanes " << lanes);
        const std::string file = folder.File(std::to_string(lanes) + ".avi");
        {
            CVideoEncoder encoder(lanes);
            ASSERT_EQ(encoder.Open(file, DefaultCompression(VideoCodec::Ffv1)), CVideoEncoder::kDone);
            for (int i = 0; i < kFrames; ++i) {
                const CSurface picture = TestPicture(i);
                ASSERT_EQ(encoder.Write(picture.Pixels(), kWidth), CVideoEncoder::kDone) << "frame " << i;
            }
            ASSERT_EQ(encoder.Close(), CVideoEncoder::kDone);
        }
        const std::string bytes = Bytes(file);
        if (lanes == 1) oneAtATime = bytes;
        EXPECT_TRUE(bytes == oneAtATime) << "the file differs from the one coded a frame at a time";
        if (kPinnedFFmpeg) {
            EXPECT_EQ(Md5Of(bytes), "cb265f3b9625e8eebb1344e3942d3b66");
        }
    }
    // The skip comes after the comparisons, so those still count on other FFmpeg versions.
    if (!kPinnedFFmpeg) {
        GTEST_SKIP() << "the digest was taken with another FFmpeg";
    }
}

TEST(VideoCompressionTest, SettingsTextRoundTripsAndBadTextGivesTheDefault) {
    const VideoCompression h264{VideoCodec::H264, 70, 500, 20};
    EXPECT_EQ(FormatCompression(h264), "h264 70 500 20");
    EXPECT_EQ(ParseCompression(FormatCompression(h264)), h264);
    // Out-of-range numbers are clamped: quality 900 becomes 100, and -5 becomes 0.
    EXPECT_EQ(ParseCompression("mjpeg 900 -5 3"), (VideoCompression{VideoCodec::Mjpeg, 100, 0, 3}));
    // An empty string, an unknown codec, missing fields or a non-number all give the default
    // settings.
    for (const char* bad : {"", "vp9 1 2 3", "ffv1", "h264 x 1 2"})
        EXPECT_EQ(ParseCompression(bad), VideoCompression{}) << bad;
}

} // namespace
