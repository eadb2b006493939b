// Where the editor reads and writes its files, and that a project never
// loses what it holds: the shipped projects, a project whose files are
// missing, and an installed user folder over a shipped one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ChunkFile.h"
#include "data/DataFolders.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ChunkBytes.h"
#include "tools/editor/model/DataFileList.h"
#include "tools/editor/model/DefaultPictures.h"

namespace {

using chunk_bytes::Bytes;
using chunk_bytes::SortedChunks;

const std::string kShipped = std::string(HZ_BUILT_GAME_DIR) + "/";

// The chunks of a container file, stored or compressed.
std::vector<std::pair<uint32_t, Bytes>> ChunksOfFile(const std::string& path) {
    ChunkFile file;
    EXPECT_EQ(file.Load(path), 0) << path;
    return SortedChunks(file.Stream());
}

std::vector<std::string> ShippedProjects() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kShipped))
        if (entry.path().extension() == ".hzd") names.push_back(entry.path().stem().string());
    return names;
}

bool SamePixels(const ChipImage& a, const ChipImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height(), b.Pixels());
}

class ProjectFilesTest : public ::testing::Test, public EditorFixture {};

// Installed: a shipped project opens from the shared folder, with every file
// it names, and saved without edits gives the same chunks in the user folder.
TEST_F(ProjectFilesTest, ShippedProjectsSaveBackToTheSameChunks) {
    const std::vector<std::string> projects = ShippedProjects();
    ASSERT_GE(projects.size(), 2u);
    UseSharedFolder(kShipped);
    for (const std::string& name : projects) {
        const std::string shipped = kShipped + name + ".hzd";
        const Bytes before = ReadWholeFile(shipped);
        host.messages.clear();
        auto file = MakeFile();
        file->LoadStage(name);
        EXPECT_TRUE(host.messages.empty()) << name << ": " << (host.messages.empty() ? "" : host.messages[0]);
        ASSERT_EQ(file->Save(), 0) << name;
        const auto original = ChunksOfFile(shipped);
        EXPECT_EQ(ChunksOfFile(DataFile(name + ".hzd")), original) << name;
        EXPECT_EQ(ChunksOfFile(DataFile(name + ".hzs")), original) << name;
        EXPECT_EQ(ReadWholeFile(shipped), before) << name;
        // The user's copy now hides the shipped one.
        EXPECT_EQ(FindDataFile(name + ".hzd"), DataFile(name + ".hzd"));
    }
    EXPECT_FALSE(std::filesystem::exists(DataFile("Temp.dat")));
    EXPECT_FALSE(std::filesystem::exists(kShipped + "Temp.dat"));
}

// A shipped project alone in a data folder: none of the files it names is there.
TEST_F(ProjectFilesTest, MissingFilesAreShownAndSavedFromTheProject) {
    const std::string name = "0";
    std::filesystem::copy_file(kShipped + name + ".hzd", DataFile(name + ".hzd"));
    const auto original = ChunksOfFile(DataFile(name + ".hzd"));
    auto file = MakeFile();
    file->LoadStage(name);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "次のファイルが見つからないため、プロジェクトに入っている画像と当たり判定を使います。"
                                "\nback.bmp\nplay.bmp\nfront.bmp\nplay.bmp.hzh");
    ChipImage play;
    ASSERT_TRUE(play.LoadInto(kShipped + "play.bmp", kChipImageWidth, kChipImageHeight));
    EXPECT_TRUE(SamePixels(*file->GetMapChipDC(1), play));
    EXPECT_FALSE(SamePixels(*file->GetMapChipDC(1), FallbackChips()));
    ChipImage back;
    ASSERT_TRUE(back.LoadInto(kShipped + "back.bmp", kChipImageWidth, kChipImageHeight));
    EXPECT_TRUE(SamePixels(*file->GetMapChipDC(0), back));

    ASSERT_EQ(file->Save(), 0);
    EXPECT_EQ(ChunksOfFile(DataFile(name + ".hzd")), original);
    EXPECT_EQ(ChunksOfFile(DataFile(name + ".hzs")), original);

    // Editing one hit starts from the project's table, not the defaults.
    const HitTable carried = file->CurrentHits();
    host.chosenHit = 0x3F;
    file->EditHit(5, false);
    ASSERT_EQ(host.hitRequests.at(0).hitByte, carried[5]);
    Bytes expected(carried.begin(), carried.end());
    expected[5] = 0x3F;
    EXPECT_EQ(ReadWholeFile(DataFile("play.bmp.hzh")), expected);
}

TEST_F(ProjectFilesTest, MissingFilesTheProjectDoesNotHoldFallBackToTheDefaults) {
    Bytes stream = chunk_bytes::Chunk(MakeChunkKey("MCF1"), {'g', 'o', 'n', 'e', '.', 'b', 'm', 'p'});
    const auto size = static_cast<uint32_t>(stream.size());
    dataDir.Write("bare.hzd", ChunkFile::MakeContainer(size, stream.data(), size));
    auto file = MakeFile();
    file->LoadStage("bare");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "次のファイルが見つからず、プロジェクトにも入っていないため、標準のものを使います。"
                                "\ngone.bmp\ngone.bmp.hzh");
    EXPECT_EQ(file->GetMapChipFile(1), "gone.bmp");
    EXPECT_EQ(file->CurrentHits(), DefaultHitTable());

    // Once the file is there it wins over nothing, and nothing is said.
    host.messages.clear();
    WriteChipPicture("gone.bmp");
    dataDir.Write("gone.bmp.hzh", Bytes(240, 0x21));
    file->LoadStage("bare");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(file->CurrentHits()[100], 0x21);
}

// Installed: reads fall back to the shipped folder, every write goes to the
// user folder, and the shipped folder is never written.
TEST_F(ProjectFilesTest, InstalledWritesOnlyToTheUserFolder) {
    TempDir shared;
    SaveBmp(std::vector<uint32_t>(512 * 480, 0xFF204060u).data(), 512, 480, 512 * 4, shared.File("rock.bmp"));
    shared.Write("rock.bmp.hzh", Bytes(240, 0x01));
    shared.Write("old.hzd", std::string("not a project"));
    UseSharedFolder(shared.Path().string() + "/");
    const auto sharedListing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(shared.Path()))
            names.push_back(entry.path().string() + " " + std::to_string(entry.file_size()));
        return names;
    };
    const std::vector<std::string> before = sharedListing();

    auto file = MakeFile();
    EXPECT_TRUE(file->SetMapChipFile(1, "rock.bmp"));
    EXPECT_EQ(file->GetMapChipDC(1)->Pixel(40, 40), 0x204060u);
    EXPECT_EQ(file->CurrentHits()[7], 0x01);
    host.chosenHit = 0x10;
    file->EditHit(7, true);
    EXPECT_EQ(file->HitFilePath(), DataFile("rock.bmp.hzh"));
    EXPECT_EQ(ReadWholeFile(DataFile("rock.bmp.hzh"))[7], 0x10);
    EXPECT_EQ(ReadWholeFile(DataFile("rock.bmp.hzh"))[8], 0x01);
    host.inputs = {"old"};
    ASSERT_EQ(file->Save(), 0);
    EXPECT_TRUE(std::filesystem::exists(DataFile("old.hzd")));
    EXPECT_TRUE(std::filesystem::exists(DataFile("old.hzs")));
    EXPECT_EQ(sharedListing(), before);

    // The lists show each name once, from where it is read.
    const std::vector<ListedFile> projects = ListTopLevelDataFiles({"*.hzd"});
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].path, DataFile("old.hzd"));
    const std::vector<ListedFile> pictures = ListTopLevelDataFiles({"*.bmp", "*.gif", "*.jpg"});
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].name, "rock.bmp");
    EXPECT_EQ(pictures[0].path, shared.File("rock.bmp"));
}

} // namespace
