// The Windows side of the system layer, run under Wine: names with any
// characters, drive and network names, atomic replacement, listing with
// archives, the program's folders, the one-copy guard and starting programs.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/FileReplace.h"
#include "common/ProgramPlace.h"
#include "data/DataFile.h"
#include "data/FileLister.h"
#include "data/Paths.h"
#include "data/Utf16.h"
#include "platform/InstanceGuard.h"
#include "platform/ProgramRunner.h"
#include "tests/support/PackWriter.h"
#include "tests/support/TempDir.h"

namespace {

// A folder whose name holds Japanese characters and a blank, as UTF-8 with '/'.
class JapaneseFolderTest : public ::testing::Test {
protected:
    // The folder is made through the wide API, so its name does not pass through a narrow code
    // page; a failed assert here stops the test.
    void SetUp() override {
        root = WithSlashes(Utf8Of(temp.Path())) + "/ほぶん テスト";
        ASSERT_TRUE(CreateDirectoryW(Utf16Of(root).c_str(), nullptr));
    }

    // Takes a name relative to root, while Read takes a full path.
    void Write(const std::string& name, const std::string& bytes) {
        CDataFile file;
        ASSERT_EQ(file.Write(root + "/" + name, bytes.data(), static_cast<uint32_t>(bytes.size())), 0) << name;
    }

    std::string Read(const std::string& name) {
        CDataFile file;
        // A failed read returns a marker string, so EXPECT_EQ shows it as a plain mismatch.
        if (file.Read(name) != 0)
            return "<unreadable>";
        return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    }

    TempDir temp;
    std::string root;
};

TEST(WindowsPaths, DrivesAndNetworkNamesAreAbsoluteASingleSeparatorIsNot) {
    struct Case {
        const char* name;
        bool absolute;
    };
    // A drive letter or a doubled leading separator makes a name absolute, with either slash. A
    // single leading separator or a ".." prefix does not.
    const Case cases[] = {
        {"C:/game/0.hzs", true}, {"c:\\game\\0.hzs", true}, {"\\\\server\\share\\0.hzs", true},
        {"//server/share/0.hzs", true}, {"\\0.hzs", false}, {"/0.hzs", false}, {"..\\0.hzs", false},
        {"0.hzs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsAbsoluteName(c.name), c.absolute);
    }
    // ".." climbs above the base folder, a single leading backslash is joined onto the base, and
    // another drive's name replaces the base; each result uses forward slashes.
    EXPECT_EQ(ResolvePathIn("C:/game/", "..\\stages\\0.hzs"), "C:/stages/0.hzs");
    EXPECT_EQ(ResolvePathIn("C:/game/", "\\0.hzs"), "C:/game/0.hzs");
    EXPECT_EQ(ResolvePathIn("C:/game/", "D:\\other\\0.hzs"), "D:/other/0.hzs");
    std::string root = "C:/";
    // ParentFolder takes the string as a variable and returns 1 when there is nothing above the
    // root.
    EXPECT_EQ(ParentFolder(root), 1) << "a drive's root has no parent";
}

TEST_F(JapaneseFolderTest, FilesWithJapaneseNamesAreWrittenFoundAndRead) {
    Write("ステージ集.hzs", "stages");
    EXPECT_TRUE(Exists(root + "/ステージ集.hzs"));
    EXPECT_EQ(Read(root + "/ステージ集.hzs"), "stages");
    // The backslash spelling of the same path must reach the same file.
    EXPECT_EQ(Read(root + "\\ステージ集.hzs"), "stages");
    EXPECT_FALSE(Exists(root + "/ステージ.hzs"));
    EXPECT_FALSE(Exists(root)) << "a folder is no file";
    // The name on disk is the Japanese one, not its bytes read another way.
    const std::wstring wide = Utf16Of(root + "/ステージ集.hzs");
    // Asks Windows directly with the UTF-16 name, so the check does not depend on the library's
    // own conversion.
    EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(JapaneseFolderTest, ListingGivesUtf8NamesOfFilesFoldersAndArchiveMembers) {
    Write("一面.hzs", "a");
    Write("notes.txt", "n");
    ASSERT_TRUE(CreateDirectoryW(Utf16Of(root + "/サブ").c_str(), nullptr));
    Write("サブ/二面.HZS", "b");
    // The archive holds one member, packed.hzs, containing 'p'; saved as 追加.dat it should list as
    // the folder 追加.
    const std::vector<uint8_t> pack = MakePackArchive("vuropkEx", {{"packed.hzs", {'p'}, false}});
    Write("追加.dat", std::string(pack.begin(), pack.end()));

    CFileLister lister;
    lister.SetFolder(root);
    lister.SetPattern("*.hzs");
    std::vector<std::string> names;
    std::string name;
    // The cap of ten ends the loop if Next never reports the end; substr strips root and its '/'.
    while (lister.Next(name) == 0 && names.size() < 10)
        names.push_back(name.substr(root.size() + 1));
    // Sorted because the listing order is not checked, only the set of names; "*.hzs" must match
    // ".HZS" and reach into サブ, while notes.txt stays out.
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {"サブ/二面.HZS", "一面.hzs", "追加/packed.hzs"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Read(root + "/追加/packed.hzs"), "p") << "a listed member reads under the listed name";
}

TEST_F(JapaneseFolderTest, ReplacingAFileLeavesTheNewContentsAndNoTemporaryFile) {
    const std::string target = root + "/設定.ini";
    Write("設定.ini", "old contents");
    // Result 0 is success, 1 a missing folder and 3 a target that is a folder.
    EXPECT_EQ(ReplaceFileContents(target, "new"), 0);
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(Exists(ReplacementTempName(target)));
    EXPECT_EQ(ReplaceFileContents(root + "/無い/設定.ini", "x"), 1) << "a folder that does not exist";
    // A target that is a folder cannot be replaced; the folder stays.
    ASSERT_TRUE(CreateDirectoryW(Utf16Of(root + "/フォルダ").c_str(), nullptr));
    EXPECT_EQ(ReplaceFileContents(root + "/フォルダ", "x"), 3);
    EXPECT_NE(GetFileAttributesW(Utf16Of(root + "/フォルダ").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_FALSE(Exists(ReplacementTempName(root + "/フォルダ")));
}

TEST_F(JapaneseFolderTest, AFolderIsWritableOnlyWhenAFileCanBeMadeThere) {
    EXPECT_TRUE(IsWritableFolder(root + "/"));
    EXPECT_FALSE(IsWritableFolder(root + "/無い/"));
    // The probe leaves nothing behind.
    CFileLister lister;
    lister.SetFolder(root);
    std::string name;
    // With no pattern set, 1 means nothing was listed, so a leftover probe file would make this
    // fail and print its name.
    EXPECT_EQ(lister.Next(name), 1) << name;
}

TEST(WindowsProgramPlace, TheProgramFolderAndTheUsersLocalDataFolder) {
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::string expected = WithSlashes(Utf8OfUtf16(std::wstring_view(module, length)));
    // Keeps the module path up to and including its last '/', which is the form programFolder is
    // expected to take.
    expected.erase(expected.rfind('/') + 1);
    const ProgramPlace place = ProgramPlaceOfThisProcess();
    EXPECT_EQ(place.programFolder, expected);

    wchar_t local[MAX_PATH];
    const DWORD localLength = GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    ASSERT_GT(localLength, 0u);
    // The user data folder is LOCALAPPDATA with slashes plus "/hobunz/".
    EXPECT_EQ(place.userDataFolder, WithSlashes(Utf8OfUtf16(std::wstring_view(local, localLength))) + "/hobunz/");
    EXPECT_EQ(place.currentFolder.back(), '/');
}

TEST(WindowsInstanceGuard, OneGuardPerProgramPath) {
    const std::string program = "C:\\Games\\ほぶん\\hobunz.exe";
    // Each backslash becomes '+', while the colon and the Japanese characters stay.
    EXPECT_EQ(CInstanceGuard::LockFileName(program), "C:+Games+ほぶん+hobunz.exe");
    EXPECT_FALSE(CInstanceGuard::IsHeld(program));
    {
        CInstanceGuard first(program, "");
        EXPECT_TRUE(first.IsOnlyInstance());
        EXPECT_TRUE(CInstanceGuard::IsHeld(program));
        // A second guard in the same process still sees the first one's lock.
        CInstanceGuard second(program, "");
        EXPECT_FALSE(second.IsOnlyInstance());
        CInstanceGuard other("C:\\Games\\other\\hobunz.exe", "");
        EXPECT_TRUE(other.IsOnlyInstance()) << "another program file has its own guard";
    }
    EXPECT_FALSE(CInstanceGuard::IsHeld(program));
    CInstanceGuard again(program, "");
    EXPECT_TRUE(again.IsOnlyInstance()) << "free again once the first guard ends";
}

// The program beside this one that prints its arguments one a line.
std::string EchoProgram() {
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::string path = Utf8OfUtf16(std::wstring_view(module, length));
    // Cuts at the last separator of either kind and names the echo program in the same folder.
    return path.substr(0, path.find_last_of("\\/") + 1) + "hz_echo_args.exe";
}

TEST(WindowsProgramRunner, EveryArgumentArrivesIntact) {
    // These arguments exercise the Windows quoting rules: spaces, embedded quotes, a trailing
    // backslash before a closing quote, backslash-quote, an empty string, Japanese text and a tab.
    const std::vector<std::string> arguments = {EchoProgram(), "my stages", "TEST \"my stages\" 2", "C:\\my folder\\",
                                                "C:\\dir\\", "a\\\"b", "", "000", "ステージ 集", "tab\there"};
    std::string output;
    // The captured output is printed when the run fails.
    ASSERT_EQ(RunProgram(arguments, &output), RunResult::Succeeded) << output;
    std::string expected;
    for (size_t i = 1; i < arguments.size(); ++i)
        expected += "[" + arguments[i] + "]\n";
    EXPECT_EQ(output, expected);
}

TEST(WindowsProgramRunner, AMissingProgramIsNotFoundAFailingOneFailed) {
    std::string output;
    EXPECT_EQ(RunProgram({"C:\\nowhere\\missing.exe"}, &output), RunResult::NotFound);
    // Exit status 1 from "--fail" must come back as Failed, apart from a missing file, which is
    // NotFound.
    EXPECT_EQ(RunProgram({EchoProgram(), "--fail"}, &output), RunResult::Failed);
    // "cmd" is given without its extension and is still expected to be found.
    EXPECT_TRUE(IsProgramOnPath("cmd"));
    EXPECT_FALSE(IsProgramOnPath("surely-no-such-program"));
}

} // namespace
