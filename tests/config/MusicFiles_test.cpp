// The music chooser offers exactly the files the game plays.
#include "tools/config/model/MusicFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "sound/BGMUser.h"
#include "sound/PCMReaderFactory.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// A short tone in the format the extension stands for, made by FFmpeg.
bool MakeTone(const std::string& path)
{
    // FFmpeg picks the output format from the path's extension, so this one 0.3-second, 440 Hz,
    // stereo, 48 kHz tone becomes each format; the result is false when the program fails.
    return RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.3",
                       "-ac", "2", "-ar", "48000", path});
}

TEST(MusicFiles, EveryOfferedStreamOpensInTheGamesReaderAndWmaDoesNot)
{
    TempDir folder;
    CPCMReaderFactory factory;
    for (const char* extension : PlayableMusicExtensions()) {
        const std::string path = folder.File(std::string("tone.") + extension);
        // MIDI names are skipped because FFmpeg produces sampled audio here, not MIDI data.
        if (IsMidiFileName(path))
            continue;
        ASSERT_TRUE(MakeTone(path)) << extension;
        std::unique_ptr<IPCMReader> reader = factory.CreateReader(path);
        ASSERT_NE(reader, nullptr) << extension;
        // GetLength is compared against the 300 ms tone, with 60 allowed either way.
        EXPECT_NEAR(reader->GetLength(), 300, 60) << extension;
    }
    const std::string wma = folder.File("tone.wma");
    ASSERT_TRUE(MakeTone(wma));
    // FFmpeg can produce WMA, but the game's reader factory returns no reader for it, which is why
    // WMA must stay out of the offered list.
    EXPECT_EQ(factory.CreateReader(wma), nullptr);
}

TEST(MusicFiles, TheFilterListsThePlayableFilesFirstAndNoOthers)
{
    // The first entry, up to ';;', must list exactly the playable extensions, and no entry may
    // mention wma.
    const std::string filter = MusicFileFilter();
    EXPECT_EQ(filter.substr(0, filter.find(";;")),
              "メディアファイル (*.mid *.mp3 *.wav *.ogg *.opus *.flac *.aiff *.aif)");
    EXPECT_EQ(filter.find("wma"), std::string::npos);
    // At least one offered extension must be a MIDI name, since the test above skips those.
    const auto extensions = PlayableMusicExtensions();
    EXPECT_TRUE(std::any_of(extensions.begin(), extensions.end(),
                            [](std::string_view extension) { return IsMidiFileName("a." + std::string(extension)); }));
}

} // namespace
