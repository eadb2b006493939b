/*
 * Tests the file chooser, the compressor chooser and the recorder's dialogs without a desktop.
 * FakeDialog puts a scripted zenity or kdialog on PATH, records each call's arguments and answers
 * in turn. Tests check the results and what each dialog was asked. SetBaseFolder points numbered
 * names at a temp folder, and SetBaseFolderToCurrent restores it so later tests are not affected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Paths.h"
#include "platform/FileChooser.h"
#include "platform/video/AviRecorder.h"
#include "platform/video/CompressorChooser.h"
#include "tests/support/FakeDialog.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each case runs with zenity and with kdialog.
class FileChooserTest : public ::testing::TestWithParam<const char*> {
protected:
    // The trailing slash is added here because the base folder is passed as a prefix string.
    FileChooserTest() { SetBaseFolder(folder.Path().string() + "/"); }
    ~FileChooserTest() override { SetBaseFolderToCurrent(); }

    // Every chooser gets "avi" as its default extension, so answers without one gain ".avi".
    CFileChooser Chooser() const {
        CFileChooser chooser{CDesktopDialog()};
        chooser.SetDefaultExtension("avi");
        return chooser;
    }
    // zenity marks a save dialog with "--file-selection --save", kdialog with "--getsavefilename".
    bool IsSaveCall(const std::string& call) const {
        return GetParam() == std::string("zenity") ? Contains(call, "--file-selection --save")
                                                   : Contains(call, "--getsavefilename");
    }

    TempDir folder;
};

// With 000.avi taken, the dialog is started at 001.avi; the answer "clip" comes back as clip.avi.
TEST_P(FileChooserTest, SaveAddsTheDefaultExtensionAndStartsAtTheNextNumberedName) {
    folder.Write("000.avi", "taken");
    FakeDialog dialog(GetParam(), {{0, folder.File("clip")}});
    std::string name;
    EXPECT_EQ(Chooser().Save(name), CFileChooser::kConfirmed);
    EXPECT_EQ(name, folder.File("clip.avi"));
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_TRUE(IsSaveCall(dialog.Calls()[0])) << dialog.Calls()[0];
    EXPECT_TRUE(Contains(dialog.Calls()[0], folder.File("001.avi"))) << dialog.Calls()[0];
}

// The second answer is the overwrite question: status 1 cancels the save, 0 confirms it. In both
// cases Save only picks a name, so the file keeps its 7 bytes.
TEST_P(FileChooserTest, SaveOverAnExistingFileNeedsTheUsersYes) {
    const std::string existing = folder.Write("clip.avi", "keep me");
    struct Case {
        int answer;
        int result;
    } cases[] = {{1, CFileChooser::kCancelled}, {0, CFileChooser::kConfirmed}};
    for (const Case& c : cases) {
        FakeDialog dialog(GetParam(), {{0, existing}, {c.answer, ""}});
        std::string name;
        EXPECT_EQ(Chooser().Save(name), c.result) << "answer " << c.answer;
        ASSERT_EQ(dialog.Calls().size(), 2u);
        EXPECT_TRUE(Contains(dialog.Calls()[1], "上書きしますか")) << dialog.Calls()[1];
    }
    EXPECT_EQ(ReadWholeFile(existing).size(), 7u);
}

TEST_P(FileChooserTest, CancelledDialogsChooseNothing) {
    // One cancel for Save and one for Open; a cancelled choice must not touch the name passed in.
    FakeDialog dialog(GetParam(), {{1, ""}, {1, ""}});
    std::string name = "unchanged";
    EXPECT_EQ(Chooser().Save(name), CFileChooser::kCancelled);
    EXPECT_EQ(Chooser().Open(name), CFileChooser::kCancelled);
    EXPECT_EQ(name, "unchanged");
}

TEST_P(FileChooserTest, OpenTakesOnlyAnExistingFile) {
    const std::string existing = folder.Write("clip.avi", "x");
    // The first answer names a file that is not there and is refused. The second, "clip", gains
    // ".avi" and matches the existing file.
    FakeDialog dialog(GetParam(), {{0, folder.File("gone.avi")}, {0, folder.File("clip")}});
    std::string name;
    EXPECT_EQ(Chooser().Open(name), CFileChooser::kCancelled);
    EXPECT_EQ(Chooser().Open(name), CFileChooser::kConfirmed);
    EXPECT_EQ(name, existing);
}

INSTANTIATE_TEST_SUITE_P(Tools, FileChooserTest, ::testing::Values("zenity", "kdialog"));

// With no dialog tool on PATH, Save confirms the next free numbered name by itself and says so on
// standard error, while Open cancels.
TEST(FileChooserWithoutDialogTest, SaveTakesTheNextFreeNumberAndSaysSo) {
    TempDir folder;
    SetBaseFolder(folder.Path().string() + "/");
    folder.Write("000.avi", "taken");
    FakeDialog none("", {});
    CFileChooser chooser;
    chooser.SetDefaultExtension("avi");
    std::string name;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(chooser.Save(name), CFileChooser::kConfirmed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(name, folder.File("001.avi"));
    EXPECT_TRUE(Contains(said, "001.avi")) << said;
    EXPECT_EQ(chooser.Open(name), CFileChooser::kCancelled);
    SetBaseFolderToCurrent();
}

TEST(CompressorChooserTest, AsksTheFieldsOfTheChosenCodec) {
    // One answer for the codec list and three for its fields. h264 asks all three.
    FakeDialog dialog("zenity", {{0, "h264"}, {0, "80"}, {0, "500"}, {0, "20"}});
    VideoCompression choice;
    EXPECT_EQ(ChooseCompressor(CDesktopDialog(), choice), 0);
    EXPECT_EQ(choice, (VideoCompression{VideoCodec::H264, 80, 500, 20}));
    const std::vector<std::string> calls = dialog.Calls();
    ASSERT_EQ(calls.size(), 4u);
    // "TRUE ffv1" is how the zenity list marks the preselected row for a default choice.
    EXPECT_TRUE(Contains(calls[0], "TRUE ffv1")) << calls[0];
    // The offered values are the codec's defaults.
    EXPECT_TRUE(Contains(calls[1], "--entry-text=65")) << calls[1];
    EXPECT_TRUE(Contains(calls[3], "--entry-text=40")) << calls[3];
}

TEST(CompressorChooserTest, LosslessCodecAsksNothingMoreAndTextThatIsNoNumberKeepsTheOffer) {
    {
        // The lossless raw codec asks no fields, and the choice becomes raw's defaults. The
        // kdialog list marks the current h264 with "on".
        FakeDialog dialog("kdialog", {{0, "raw"}});
        VideoCompression choice{VideoCodec::H264, 10, 0, 0};
        EXPECT_EQ(ChooseCompressor(CDesktopDialog(), choice), 0);
        EXPECT_EQ(choice, DefaultCompression(VideoCodec::Raw));
        ASSERT_EQ(dialog.Calls().size(), 1u);
        EXPECT_TRUE(Contains(dialog.Calls()[0], "h264 H.264 (x264) on")) << dialog.Calls()[0];
    }
    // mjpeg asks two fields. "best" is no number, so 50 is kept, and 999999999 comes back capped
    // at 1000000.
    FakeDialog dialog("zenity", {{0, "mjpeg"}, {0, "best"}, {0, "999999999"}});
    VideoCompression choice{VideoCodec::Mjpeg, 50, 0, 0};
    EXPECT_EQ(ChooseCompressor(CDesktopDialog(), choice), 0);
    EXPECT_EQ(choice, (VideoCompression{VideoCodec::Mjpeg, 50, 1000000, 0}));
}

// Cancelling the codec list or the third h264 field both return 1 and leave the choice as before.
TEST(CompressorChooserTest, CancelAtAnyStepKeepsTheChoice) {
    const VideoCompression before{VideoCodec::Mjpeg, 50, 0, 0};
    for (const std::vector<FakeDialog::Answer>& answers : std::vector<std::vector<FakeDialog::Answer>>{
             {{1, ""}}, {{0, "h264"}, {0, "70"}, {1, ""}}}) {
        FakeDialog dialog("zenity", answers);
        VideoCompression choice = before;
        EXPECT_EQ(ChooseCompressor(CDesktopDialog(), choice), 1);
        EXPECT_EQ(choice, before);
    }
}

// Cancelling either dialog of the recorder leaves no file behind.
TEST(RecorderDialogTest, CancelledDialogsRecordNothingAndLeaveNoFile) {
    TempDir folder;
    SetBaseFolder(folder.Path().string() + "/");
    const std::string file = folder.File("clip.avi");
    // The first script cancels the file dialog; the second picks a file, then cancels the
    // compressor. Neither creates the file, and GetError reports -1.
    for (const std::vector<FakeDialog::Answer>& answers :
         std::vector<std::vector<FakeDialog::Answer>>{{{1, ""}}, {{0, file}, {1, ""}}}) {
        FakeDialog dialog("zenity", answers);
        VideoCompression choice;
        CAviRecorder recorder(choice, "");
        EXPECT_FALSE(recorder.IsRecording());
        EXPECT_EQ(recorder.GetError(), -1);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    SetBaseFolderToCurrent();
}

// The answers pick the file, mjpeg, then 75 and 0 for its two fields.
TEST(RecorderDialogTest, ConfirmedDialogsRecordWithTheChosenCodec) {
    TempDir folder;
    const std::string file = folder.File("clip.avi");
    FakeDialog dialog("zenity", {{0, file}, {0, "mjpeg"}, {0, "75"}, {0, "0"}});
    VideoCompression choice;
    {
        // The inner block ends the recorder, so the file is finished before its size is read.
        CAviRecorder recorder(choice, "");
        ASSERT_TRUE(recorder.IsRecording());
        EXPECT_EQ(recorder.GetFileName(), file);
        CSurface picture;
        picture.CreateSurface(320, 240);
        recorder.AddFrame(picture);
    }
    EXPECT_EQ(choice, (VideoCompression{VideoCodec::Mjpeg, 75, 0, 0}));
    EXPECT_GT(ReadWholeFile(file).size(), 0u);
}

} // namespace
