/*
 * Tests turning a saved replay into a video, both through RenderVideo and the RunRenderVideo
 * command and through the in-game RECORD command of PlaySceneFixture. Decoded frames are compared
 * pixel for pixel with what the game itself draws. The file checks error codes and messages for
 * bad commands, refusal to overwrite the replay or non-video files, and which codecs each
 * container takes, cross-checked with ffprobe. It also checks which choices end up in hobunz.ini
 * and how a settings file changes the drawing. Each test first saves the replay "000.hzr" in the
 * fixture's folder.
 */
#include "game/VideoRender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/Random.h"
#include "game/ReplayRecorder.h"
#include "platform/video/AviRecorder.h"
#include "tests/game/PlaySceneFixture.h"
#include "tests/support/FakeDialog.h"
#include "tests/support/RunProgram.h"
#include "tests/video/VideoDecoder.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// With this replay, a video has 40 + 30 + 79 = 149 frames, so two loops make 298.
constexpr int32_t kReplayFrames = 30;
// What a video of one playback holds: title, playback, result.
constexpr int32_t kVideoFrames = 40 + kReplayFrames + 79;

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Looks only at the folder's own entries and only for the ".avi" extension.
bool HasVideoFile(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".avi") return true;
    }
    return false;
}

class VideoGameTest : public PlaySceneFixture {
protected:
    // A replay of stage 1 walking right into its banana, as "000.hzr".
    std::string SaveReplay() {
        // Stage 0 and stage 1; the replay is saved for stage 1.
        StageCollectionBuilder builder;
        builder.AddStage("zero", kMissRows);
        builder.AddStage("one", kClearRows);
        ChunkFile collection;
        builder.Build(collection);
        const CSettings settings("");
        CReplayRecorder recorder;
        // Key numbers count from 1, so KEY_RIGHT maps to bit KEY_RIGHT - 1.
        const uint8_t right = 1u << (KEY_RIGHT - 1);
        // Right is held on every frame, with the second argument set only on the first frame.
        for (int i = 0; i < kReplayFrames; ++i) recorder.RecordBits(right, i == 0 ? right : 0);
        const std::string name = folder.File("000.hzr");
        EXPECT_EQ(recorder.SaveAs(name, collection, 1), 0);
        return name;
    }

    // The pictures the game itself shows of the replay at these frames
    // (counted from 0), with the generator seeded as the renderer seeds it.
    std::vector<std::vector<uint32_t>> GamePictures(const std::vector<int>& numbers) {
        // numbers must be ascending, because the loop stops at the last one and pictures are
        // collected in that order.
        Begin("REPLAY \"000\"");
        // The game's run has to use the renderer's seed, or random effects would differ from the
        // video's.
        SeedRandom(4357);
        std::vector<std::vector<uint32_t>> pictures;
        for (int i = 0; i <= numbers.back(); ++i) {
            Frame();
            if (std::find(numbers.begin(), numbers.end(), i) != numbers.end()) {
                const uint32_t* pixels = window.backBuffer.Pixels();
                pictures.emplace_back(pixels, pixels + kWidth * kHeight);
            }
        }
        EndGame();
        return pictures;
    }

    // The renderer's command, with the game's pictures "present".
    int Run(std::vector<std::string> arguments) {
        // A placeholder sheet is enough for the command to find its resources; without it, the
        // command refuses the replay.
        folder.Write("resource/main.gif", "GIF89a");
        std::vector<const char*> argv;
        // The c_str pointers stay valid only while arguments lives, which covers the call.
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        return RunRenderVideo(static_cast<int>(argv.size()), argv.data());
    }
};

TEST_F(VideoGameTest, RenderedVideoHoldsTheReplaySceneFramesPixelForPixel) {
    const std::string replay = SaveReplay();
    const std::string out = folder.File("out.avi");
    VideoRenderRequest request;
    request.replay = replay;
    request.video = out;
    const VideoRenderResult result = RenderVideo(request);
    ASSERT_EQ(result.code, kRendered) << result.message;
    EXPECT_EQ(result.frames, kVideoFrames);
    EXPECT_EQ(VideoFramesFor(kReplayFrames, 1), kVideoFrames);

    const DecodedVideo video = DecodeVideo(out);
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.codec, "ffv1");
    EXPECT_EQ(video.width, kWidth);
    EXPECT_EQ(video.height, kHeight);
    EXPECT_EQ(video.timeBaseNum, 1);
    EXPECT_EQ(video.timeBaseDen, 40);
    EXPECT_EQ(video.streamTitle, "hobunzVideo");
    ASSERT_EQ(video.frames.size(), static_cast<size_t>(kVideoFrames));

    // Frame 0 is in the title, frame 60 is in the playback (replay frame 20 after the 40 title
    // frames), and the last frame is the result.
    const std::vector<int> numbers = {0, 60, kVideoFrames - 1};
    const std::vector<std::vector<uint32_t>> pictures = GamePictures(numbers);
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(MeanDifference(video.frames[numbers[i]], pictures[i], kWidth, 0, kHeight), 0.0)
            << "frame " << numbers[i];
        // Upright: a row near the top, alone.
        EXPECT_EQ(MeanDifference(video.frames[numbers[i]], pictures[i], kWidth, 4, 5), 0.0);
    }
    // The title, the playback and the result look different.
    EXPECT_GT(MeanDifference(pictures[0], pictures[1], kWidth, 0, kHeight), 1.0);
    EXPECT_GT(MeanDifference(pictures[1], pictures[2], kWidth, 0, kHeight), 1.0);
}

TEST_F(VideoGameTest, CommandTakesCodecLoopsAndContainer) {
    SaveReplay();
    ::testing::internal::CaptureStdout();
    // 298 is 2 × 149 frames; the summary goes to standard output.
    EXPECT_EQ(Run({folder.File("000.hzr"), folder.File("out.mkv"), "--loops", "2", "--codec", "mjpeg"}), kRendered);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("298 frames"), std::string::npos);
    const DecodedVideo video = DecodeVideo(folder.File("out.mkv"));
    EXPECT_EQ(video.codec, "mjpeg");
    EXPECT_EQ(video.frames.size(), static_cast<size_t>(2 * kVideoFrames));
}

TEST_F(VideoGameTest, CommandFailsCleanlyOnBadInput) {
    SaveReplay();
    const std::string replay = folder.File("000.hzr");
    const std::string out = folder.File("out.avi");
    // The explicit length of 22 keeps the embedded zero bytes.
    folder.Write("bad.hzr", std::string("hobunzs1\xff\xff\xff\x7f\x10\x00\x00\x00broken", 22));
    folder.Write("empty.hzr", "");
    struct Case {
        std::vector<std::string> arguments;
        int code;
    } cases[] = {
        {{}, kBadCommand},
        {{replay}, kBadCommand},
        {{replay, out, "extra"}, kBadCommand},
        {{replay, out, "--codec", "vp9"}, kBadCommand},
        {{replay, out, "--codec"}, kBadCommand},
        {{replay, out, "--loops", "0"}, kBadCommand},
        {{replay, out, "--loops", "2x"}, kBadCommand},
        {{replay, out, "--fast"}, kBadCommand},
        {{folder.File("bad.hzr"), out}, kReplayUnplayable},
        {{folder.File("empty.hzr"), out}, kReplayUnplayable},
        {{folder.File("missing.hzr"), out}, kReplayUnplayable},
        {{replay, folder.File("no folder/out.avi")}, kVideoUnwritable},
        {{replay, folder.File("out.mp4"), "--codec", "raw"}, kBadCommand},
        {{replay, out, "--settings", folder.File("missing.ini")}, kBadCommand},
        {{replay, out, "--settings"}, kBadCommand},
    };
    // Every failing command must say something on standard error and leave neither output file
    // behind.
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run(c.arguments), c.code) << ::testing::PrintToString(c.arguments);
        EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.mp4")));
    }
    // Even a good command fails once the sheet is gone, and the message names the resource folder.
    std::filesystem::remove(folder.File("resource/main.gif"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunRenderVideo(2, std::vector<const char*>{replay.c_str(), out.c_str()}.data()), kReplayUnplayable);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("resource/"), std::string::npos);
}

// The output is the replay itself, or another file that is no video: the
// render is refused and both stay byte for byte.
TEST_F(VideoGameTest, OutputOverTheReplayOrAnotherFileIsRefused) {
    const std::string replay = SaveReplay();
    const std::string bytes = ReadText(replay);
    const std::string other = folder.Write("001.hzr", bytes + "x");
    // Two spellings of the replay's own path and another replay-like file; each gets its own
    // message.
    for (const std::string& out : {replay, folder.Path().string() + "/./000.hzr", other}) {
        SCOPED_TRACE(out);
        const std::string before = ReadText(out);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run({replay, out}), kVideoUnwritable);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(out == other ? "not a video" : "the replay itself"), std::string::npos) << message;
        EXPECT_EQ(ReadText(out), before);
    }
    EXPECT_EQ(ReadText(replay), bytes);
}

// RECORD on a machine without desktop dialogs: the next numbered video,
// the codec remembered, and the window setting kept off.
TEST_F(VideoGameTest, RecordWithoutDialogsWritesTheNumberedVideoOfOnePlayback) {
    SaveReplay();
    // The empty tool leaves no dialog on PATH, so RECORD picks the numbered name and the default
    // codec itself.
    FakeDialog none("", {});
    ::testing::internal::CaptureStderr();
    Begin("RECORD \"000\"", {"FULLSCREEN 1"});
    Frames(kVideoFrames);
    // The numbered name is reported on standard error.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("000.avi"), std::string::npos);
    ASSERT_NE(game->GetVideoRecorder(), nullptr);
    // While recording, the window caption stays empty; one more frame after the video's last ends
    // the recorder.
    EXPECT_EQ(window.caption, "");
    Frame();
    EXPECT_EQ(game->GetVideoRecorder(), nullptr);
    // The player learns where the video went without the standard error:
    // in the title bar and the bar of the playbacks after the video.
    const std::string note = "録画しました：" + folder.File("000.avi");
    EXPECT_EQ(window.caption, "ほぶんさん - " + note);
    ASSERT_NE(Replay(), nullptr);
    EXPECT_EQ(Replay()->GetCaption().GetText(), note);
    Frames(kVideoFrames);
    EXPECT_EQ(Replay()->GetCaption().GetText(), note);
    game.reset();

    const DecodedVideo video = DecodeVideo(folder.File("000.avi"));
    EXPECT_EQ(video.frames.size(), static_cast<size_t>(kVideoFrames));
    const std::string settings = ReadText(folder.File("hobunz.ini"));
    // The default codec is remembered. FULLSCREEN, which was only passed in, is not written.
    EXPECT_NE(settings.find("VIDEOCODEC ffv1 -1 0 0\r\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("FULLSCREEN"), std::string::npos) << settings;
}

TEST_F(VideoGameTest, CancelledDialogsAndUnwritableFilesLeaveTheReplayPlaying) {
    const std::string replay = ReadText(SaveReplay());
    // The scripts cancel the file dialog, cancel the compressor, name a folder that does not
    // exist, or pick the replay itself and answer yes to overwriting.
    const std::vector<std::vector<FakeDialog::Answer>> answers = {
        {{1, ""}},                                             // the file dialog
        {{0, folder.File("clip.avi")}, {1, ""}},               // the compressor
        {{0, folder.File("no folder/clip.avi")}, {0, "ffv1"}}, // a folder that is not there
        {{0, folder.File("000.hzr")}, {0, ""}, {0, "ffv1"}},   // the replay itself, "overwrite" answered yes
    };
    for (const auto& answer : answers) {
        FakeDialog dialog("zenity", answer);
        Begin("RECORD \"000\"", {"VIDEOCODEC h264 50 0 10"});
        // After the 40 frames before playback, 60 frames leave the replay counter at 20, so
        // playback went on regardless.
        Frames(60);
        ASSERT_NE(Replay(), nullptr);
        EXPECT_EQ(Replay()->GetFrameCounter(), 20);
        ASSERT_NE(game->GetVideoRecorder(), nullptr);
        EXPECT_FALSE(game->GetVideoRecorder()->IsRecording());
        game.reset();
        EXPECT_FALSE(HasVideoFile(folder.Path()));
        // Only a recording that started takes the new choice.
        EXPECT_NE(ReadText(folder.File("hobunz.ini")).find("VIDEOCODEC h264 50 0 10\r\n"), std::string::npos);
        // Even when chosen as the target, the replay keeps its bytes.
        EXPECT_EQ(ReadText(folder.File("000.hzr")), replay);
    }
}

TEST_F(VideoGameTest, RememberedChoiceIsOfferedFirstAndTheNewOneKept) {
    SaveReplay();
    const std::string clip = folder.File("clip.avi");
    // The remembered mjpeg 50 is preselected and offered; the answers keep mjpeg with 60 and 0.
    FakeDialog dialog("zenity", {{0, clip}, {0, "mjpeg"}, {0, "60"}, {0, "0"}});
    Begin("RECORD \"000\"", {"VIDEOCODEC mjpeg 50 0 0"});
    // One frame past the video's length lets the recorder finish before the game is reset.
    Frames(kVideoFrames + 1);
    game.reset();
    const std::vector<std::string> calls = dialog.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_NE(calls[1].find("TRUE mjpeg"), std::string::npos) << calls[1];
    EXPECT_NE(calls[2].find("--entry-text=50"), std::string::npos) << calls[2];
    EXPECT_NE(ReadText(folder.File("hobunz.ini")).find("VIDEOCODEC mjpeg 60 0 0\r\n"), std::string::npos);
    const DecodedVideo video = DecodeVideo(clip);
    EXPECT_EQ(video.codec, "mjpeg");
    EXPECT_EQ(video.frames.size(), static_cast<size_t>(kVideoFrames));
}

// What ffprobe, apart from our own decoder, reads from a video's stream.
struct Probed {
    std::string codec;
    int width = 0;
    int height = 0;
    std::string rate;
    int frames = 0;
};

Probed Probe(const std::string& video, const TempDir& folder) {
    const std::string report = folder.File("probe.txt");
    Probed probed;
    // Writes ffprobe's key=value lines into a report file. If ffprobe cannot run or fails, empty
    // fields come back and the expectations fail.
    if (!RunProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                     "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of", "default=noprint_wrappers=1",
                     "-o", report, video})) {
        return probed;
    }
    std::istringstream lines(ReadText(report));
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first '='; a line without one becomes both key and value and matches no
        // key.
        const std::string key = line.substr(0, line.find('='));
        const std::string value = line.substr(line.find('=') + 1);
        if (key == "codec_name") probed.codec = value;
        if (key == "width") probed.width = std::stoi(value);
        if (key == "height") probed.height = std::stoi(value);
        if (key == "r_frame_rate") probed.rate = value;
        if (key == "nb_read_frames") probed.frames = std::stoi(value);
    }
    std::filesystem::remove(report);
    return probed;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Sorted so the before and after lists compare regardless of listing order.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every container with every codec: a video ffprobe reads back at 320 x 240,
// 40 frames per second and every frame, or a refusal that names the pair and
// leaves no file.
TEST_F(VideoGameTest, EveryContainerHoldsItsCodecsAndRefusesTheOthers) {
    SaveReplay();
    const struct {
        const char* file;
        const char* codec;
        const char* probed; // null: refused
        const char* refusal;
    } cases[] = {
        {"v.avi", "ffv1", "ffv1", nullptr},
        {"v.avi", "mjpeg", "mjpeg", nullptr},
        {"v.avi", "h264", "h264", nullptr},
        {"v.avi", "raw", "rawvideo", nullptr},
        {"v.mkv", "ffv1", "ffv1", nullptr},
        {"v.mkv", "mjpeg", "mjpeg", nullptr},
        {"v.mkv", "h264", "h264", nullptr},
        {"v.mkv", "raw", nullptr, "Matroska (.mkv) files cannot hold raw video; choose ffv1, mjpeg or h264"},
        {"v.mp4", "ffv1", nullptr, "MP4 files cannot hold ffv1 video; choose mjpeg or h264"},
        {"v.mp4", "mjpeg", "mjpeg", nullptr},
        {"v.mp4", "h264", "h264", nullptr},
        {"v.mp4", "raw", nullptr, "MP4 files cannot hold raw video; choose mjpeg or h264"},
    };
    // An empty command fails, but it writes the placeholder sheet before the first snapshot, so
    // refusals can be checked as leaving no new names.
    Run({}); // places the pictures
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.codec);
        const std::string video = folder.File(c.file);
        const std::vector<std::string> before = FolderNames(folder.Path());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Standard output is captured only to keep it quiet and is thrown away.
        const int code = Run({folder.File("000.hzr"), video, "--codec", c.codec});
        ::testing::internal::GetCapturedStdout();
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.probed == nullptr) {
            EXPECT_EQ(code, kBadCommand);
            EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
            EXPECT_EQ(FolderNames(folder.Path()), before);
            continue;
        }
        ASSERT_EQ(code, kRendered) << said;
        const Probed probed = Probe(video, folder);
        EXPECT_EQ(probed.codec, c.probed);
        EXPECT_EQ(probed.width, kWidth);
        EXPECT_EQ(probed.height, kHeight);
        EXPECT_EQ(probed.rate, "40/1");
        EXPECT_EQ(probed.frames, kVideoFrames);
        // Removing each video keeps the later snapshots equal for the refusal cases that reuse the
        // same file name.
        std::filesystem::remove(video);
    }
}

TEST_F(VideoGameTest, WithoutACodecTheContainerGetsOneItHolds) {
    SaveReplay();
    const std::pair<const char*, const char*> cases[] = {
        {"v.mp4", "h264"}, {"v.MP4", "h264"}, {"v.mkv", "ffv1"}, {"v.avi", "ffv1"}, {"v.video", "ffv1"}};
    for (const auto& [file, codec] : cases) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(Run({folder.File("000.hzr"), folder.File(file)}), kRendered) << file;
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(Probe(folder.File(file), folder).codec, codec) << file;
    }
}

// RECORD asks for the file first: the compressor list then holds only what
// that container can hold, starting from its own codec when the remembered
// one does not fit.
TEST_F(VideoGameTest, TheCompressorChooserOffersOnlyWhatTheChosenContainerHolds) {
    SaveReplay();
    const std::string clip = folder.File("clip.mp4");
    std::vector<std::string> calls;
    {
        // The answers are the .mp4 file, then h264 with its three fields, here 65, 0 and 40.
        FakeDialog dialog("zenity", {{0, clip}, {0, "h264"}, {0, "65"}, {0, "0"}, {0, "40"}});
        Begin("RECORD \"000\"", {"VIDEOCODEC ffv1 -1 0 0"});
        Frames(kVideoFrames + 1);
        game.reset();
        calls = dialog.Calls();
    }
    ASSERT_EQ(calls.size(), 5u);
    // The remembered ffv1 does not fit MP4, so h264 is preselected, and neither ffv1 nor raw is
    // listed.
    EXPECT_NE(calls[1].find("TRUE h264"), std::string::npos) << calls[1];
    EXPECT_NE(calls[1].find("mjpeg"), std::string::npos) << calls[1];
    EXPECT_EQ(calls[1].find("ffv1"), std::string::npos) << calls[1];
    EXPECT_EQ(calls[1].find("raw"), std::string::npos) << calls[1];
    const Probed probed = Probe(clip, folder);
    EXPECT_EQ(probed.codec, "h264");
    EXPECT_EQ(probed.frames, kVideoFrames);
    EXPECT_NE(ReadText(folder.File("hobunz.ini")).find("VIDEOCODEC h264 65 0 40\r\n"), std::string::npos);
}

// The drawing settings come from the folder's hobunz.ini, or from the file
// --settings names; neither is written. Here CHARACTER: Hobun or Mr Frame.
TEST_F(VideoGameTest, SettingsFileChoosesHowTheVideoIsDrawn) {
    SaveReplay();
    // The real sheets are copied from the built game, because the character's look has to show in
    // the frames.
    for (const char* sheet : {"resource/main.gif", "resource/mrframe.gif"}) {
        std::filesystem::create_directories(folder.File("resource"));
        std::filesystem::copy_file(std::string(HZ_BUILT_GAME_DIR) + "/" + sheet, folder.File(sheet),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    folder.Write("hobunz.ini", "CHARACTER 0\r\n");
    const std::string other = folder.Write("other settings.ini", "CHARACTER 71\r\n");
    // Only the rows above the bar are compared.
    constexpr int kWorldRows = 224; // the bar below scrolls on its own
    const auto render = [&](const std::string& video, std::vector<std::string> more) {
        std::vector<std::string> arguments = {folder.File("000.hzr"), folder.File(video)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(RunRenderVideo(static_cast<int>(argv.size()), argv.data()), kRendered);
        ::testing::internal::GetCapturedStdout();
        const DecodedVideo decoded = DecodeVideo(folder.File(video));
        EXPECT_EQ(decoded.frames.size(), static_cast<size_t>(kVideoFrames));
        // A too-short video yields a blank picture rather than reading past the end of the frames.
        return decoded.frames.size() > 60 ? decoded.frames[60] : std::vector<uint32_t>(kWidth * kHeight);
    };
    const std::vector<uint32_t> hobun = render("hobun.avi", {});
    const std::vector<uint32_t> frame = render("frame.avi", {"--settings", other});
    EXPECT_GT(MeanDifference(hobun, frame, kWidth, 0, kWorldRows), 0.1);
    EXPECT_EQ(ReadText(folder.File("hobunz.ini")), "CHARACTER 0\r\n");
    EXPECT_EQ(ReadText(other), "CHARACTER 71\r\n");

    // Once the folder's own file says 71, no --settings is needed for the same picture.
    folder.Write("hobunz.ini", "CHARACTER 71\r\n");
    EXPECT_EQ(MeanDifference(render("folder.avi", {}), frame, kWidth, 0, kWorldRows), 0.0);
}

} // namespace
