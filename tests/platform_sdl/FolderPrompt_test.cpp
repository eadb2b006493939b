/*
 * Tests ChooseFolder and PromptForFolder by replacing PATH with a temporary directory that holds
 * fake shell-script choosers, so each test decides what "zenity" or "kdialog" prints and how it
 * exits. SetUp saves PATH and points it at that directory, and TearDown puts it back. FakeChooser
 * writes an executable script there, and ReadArguments returns what a script logged to the shared
 * arguments file. The tests check that a printed path becomes the chosen folder with the title
 * passed as a single argument, that kdialog answers when zenity is absent, and that failures count
 * as Cancelled and leave the output alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/sdl/FolderPrompt.h"
#include "tests/support/TempDir.h"

namespace {

// Puts fake chooser programs first (and alone) on PATH for one test.
class FolderPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // PATH holds only bin_, so no real chooser on the machine can answer; the final 1
        // overwrites the existing value.
        setenv("PATH", bin_.Path().c_str(), 1);
    }
    // Restores PATH for later tests; a PATH that was unset comes back as an empty string.
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    void FakeChooser(const std::string& name, const std::string& body)
    {
        const std::string file = bin_.Write(name, "#!/bin/sh\n" + body);
        // The script must be executable to be found and run from PATH.
        chmod(file.c_str(), 0755);
    }
    std::string ArgumentsFile() const { return bin_.File("arguments"); }
    std::string ReadArguments() const
    {
        std::ifstream in(ArgumentsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir bin_;
    std::string savedPath_;
};

TEST_F(FolderPromptTest, ZenityAnswerIsTheChosenFolderAndTheTitleIsOneArgument)
{
    // Each argument is written in brackets on its own line, so the file shows exactly how the
    // arguments were split; the answer has non-ASCII text and a space that must survive.
    FakeChooser("zenity", "for a in \"$@\"; do echo \"[$a]\" >> " + ArgumentsFile() +
                              "; done\necho '/home/player/ほぶん dir'\n");
    std::string folder;
    // The title contains "; echo no": the expected arguments show it reaches the chooser whole, as
    // one --title argument.
    EXPECT_EQ(ChooseFolder("フォルダの選択; echo no", &folder), FolderChoice::Chosen);
    EXPECT_EQ(folder, "/home/player/ほぶん dir");
    EXPECT_EQ(ReadArguments(), "[--file-selection]\n[--directory]\n[--title=フォルダの選択; echo no]\n");
}

TEST_F(FolderPromptTest, KdialogServesWhenZenityIsMissing)
{
    FakeChooser("kdialog", "echo /srv/hobunz\n");
    std::string folder;
    EXPECT_EQ(ChooseFolder("title", &folder), FolderChoice::Chosen);
    EXPECT_EQ(folder, "/srv/hobunz");
}

TEST_F(FolderPromptTest, CancelAnEmptyAnswerOrNoChooserCountAsCancelled)
{
    struct Case {
        const char* name;
        const char* script; // null: no chooser at all
    };
    const Case cases[] = {
        {"cancel button", "exit 1\n"},
        {"empty answer", "exit 0\n"},
        {"killed", "kill -9 $$\n"},
        {"no chooser", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's script so that the "no chooser" case finds none; removing a
        // missing file just fails quietly.
        std::remove(bin_.File("zenity").c_str());
        if (c.script)
            FakeChooser("zenity", c.script);
        // The sentinel shows that a cancelled choice does not write to the output string.
        std::string folder = "untouched";
        EXPECT_EQ(ChooseFolder("title", &folder), FolderChoice::Cancelled);
        EXPECT_EQ(folder, "untouched");
    }
}

TEST_F(FolderPromptTest, NoMessageBoxWithoutADisplayMeansCancelled)
{
    // This chooser would answer if it were run, so the empty folder shows its answer was never
    // taken.
    FakeChooser("zenity", "echo /should/not/be/asked\n");
    std::string folder;
    const FolderPromptTexts texts = {"エラー", "必要なファイルが見つかりません。", "フォルダの選択"};
    EXPECT_EQ(PromptForFolder(texts, &folder), FolderChoice::Cancelled);
    EXPECT_TRUE(folder.empty());
}

} // namespace
