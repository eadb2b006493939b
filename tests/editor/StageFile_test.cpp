/*
 * Drives the editor's collection object through the fixture's temporary folders and fake host:
 * creating, naming, saving, loading, editing header entries and hit tables, and starting test
 * play. A save writes the project as a stored container (.hzd), then a compressed compiled file
 * (.hzs) with the stage compiler library copied into the program folder. The tests compare those
 * bytes with streams built from chunk_bytes and read the compiled file back with the game's own
 * collection reader. Replies are queued in the fake host before each call, and what the host was
 * told is checked afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "data/ChunkFile.h"
#include "data/StageCollection.h"
#include "data/TextCodec.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ChunkBytes.h"
#include "tools/editor/model/ChunkIndex.h"
#include "tools/editor/model/HitFile.h"

namespace {

using chunk_bytes::Bytes;

// Builds a container whose compressed and uncompressed sizes are equal, which is the uncompressed
// form that the first test expects every saved .hzd to have.
Bytes StoredProject(const Bytes& stream) {
    const auto size = static_cast<uint32_t>(stream.size());
    return ChunkFile::MakeContainer(size, stream.data(), size);
}

class StageFileTest : public ::testing::Test, public EditorFixture {};

TEST_F(StageFileTest, NewCollectionSavedUnchangedWritesOnlyTheMiddleLayer) {
    auto file = MakeFile();
    // A new collection has no name, so the caption shows the untitled marker, and the first Save
    // asks for a name through InputBox and takes the queued "first".
    EXPECT_EQ(host.caption, "ほぶんさんステージエディタ [無題]");
    host.inputs = {"first"};
    ASSERT_EQ(file->Save(), 0);
    EXPECT_EQ(host.prompts.at(0), "セーブするファイル名を指定してください。\n拡張子はいりません(自動で挿入されます)。|セーブ");
    EXPECT_EQ(host.caption, "ほぶんさんステージエディタ [first]");
    EXPECT_EQ(host.messages.at(0), "firstの保存に成功しました。");

    // The only chunk of an untouched collection is M100, the middle layer of stage 0. It holds
    // width 10, height 7 and then 70 cells, with the start 240 in the first, for 72 bytes in all.
    Bytes middle = {10, 7, 240};
    middle.resize(72, 0);
    const Bytes stream = chunk_bytes::Chunk(MakeChunkKey("M100"), middle);
    EXPECT_EQ(ReadWholeFile(DataFile("first.hzd")), StoredProject(stream));
    // Temp.dat, the file the compression failure message names, must not be left behind after a
    // successful save.
    EXPECT_FALSE(std::filesystem::exists(DataFile("Temp.dat")));

    ChunkFile compiled;
    ASSERT_EQ(compiled.Load(DataFile("first.hzs")), 0);
    // The compiled file is stored smaller than it expands, and it expands to exactly the project's
    // stream.
    EXPECT_LT(compiled.GetHeader().compressedSize, compiled.GetHeader().uncompressedSize);
    EXPECT_EQ(compiled.Stream(), stream);
}

TEST_F(StageFileTest, SaveWithoutANameWritesNothing) {
    auto file = MakeFile();
    // With nothing queued, the prompt gets its default answer and Save returns kSaveNoName,
    // without showing a message or writing anything to the data folder.
    EXPECT_EQ(file->Save(), clsStageFile::kSaveNoName);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dataDir.Path()));
    EXPECT_FALSE(std::filesystem::exists(DataFile(".hzd")));
}

TEST_F(StageFileTest, StageListLimits) {
    auto file = MakeFile();
    // A new collection starts with one stage, so 99 more reach the limit of 100 and the next
    // AddStage fails.
    for (int i = 1; i < 100; ++i) ASSERT_TRUE(file->AddStage());
    EXPECT_FALSE(file->AddStage());
    EXPECT_EQ(file->GetStageCount(), 100);
    const clsStage* third = &file->Stage(2);
    // GetStageNum finds a stage by its address, so it follows the object: index 5 after the swap,
    // then 4 once stage 0 ahead of it is removed.
    file->SwapStage(2, 5);
    EXPECT_EQ(file->GetStageNum(third), 5);
    file->RemoveStage(0);
    EXPECT_EQ(file->GetStageNum(third), 4);
    EXPECT_EQ(file->GetStageCount(), 99);
}

TEST_F(StageFileTest, HeaderEntriesKeepTheirRanges) {
    auto file = MakeFile();
    EXPECT_EQ(file->GetHeaderList(), (std::vector<std::string>{"TITL", "AUTH", "DESC", "ENDM", "REST", "PNLT"}));
    struct Case {
        const char* key;
        const char* value;
        TextResult result;
        const char* after;
    };
    // Each case starts again from InitInfo, whose defaults are 4 for REST and 100 for PNLT. REST
    // takes 1 to 100. PNLT refuses 1000, trailing letters and empty text, and has a minimum of 10.
    // Text that code page 932 cannot hold gives kNotCp932 and leaves the entry empty, and an
    // unknown key gives kUnknownKey.
    const Case cases[] = {
        {"REST", "0", TextResult::kUnchanged, "4"},     {"REST", "101", TextResult::kUnchanged, "4"},
        {"REST", "1", TextResult::kStored, "1"},        {"PNLT", "1000", TextResult::kUnchanged, "100"},
        {"PNLT", "10", TextResult::kStored, "10"},      {"PNLT", "abc", TextResult::kUnchanged, "100"},
        {"PNLT", "50x", TextResult::kUnchanged, "100"}, {"PNLT", "", TextResult::kUnchanged, "100"},
        {"TITL", "ほぶん", TextResult::kStored, "ほぶん"}, {"AUTH", "\xF0\x9F\x98\x80", TextResult::kNotCp932, ""},
        {"XXXX", "1", TextResult::kUnknownKey, ""},
        // Held by the code page in another form: stored, and shown as it reads back.
        {"TITL", "ほぶん〜の−洞窟—‖¢£¬", TextResult::kStored, "ほぶん～の－洞窟―∥￠￡￢"},
    };
    for (const Case& c : cases) {
        file->InitInfo();
        EXPECT_EQ(file->SetInfo(c.key, c.value), c.result) << c.key << " " << c.value;
        EXPECT_EQ(file->GetInfo(c.key), c.after) << c.key << " " << c.value;
    }
    // 128 letters fit as a title; adding the kana gives kTooLong, and the earlier title is kept.
    EXPECT_EQ(file->SetTitle(std::string(128, 'a')), TextResult::kStored);
    EXPECT_EQ(file->SetTitle(std::string(128, 'a') + "あああああああああああああああああああああああああああああああああああああああああああああああああああああああああああああああああ"),
              TextResult::kTooLong);
    EXPECT_EQ(file->GetTitle(), std::string(128, 'a'));
    EXPECT_EQ(file->GetInfoName("PNLT"), "ペナルティ");
    EXPECT_EQ(file->GetInfoMin("PNLT"), 10);
    EXPECT_EQ(file->GetInfoMax("REST"), 100);
}

// A collection that uses every chunk kind.
void BuildRichCollection(clsStageFile& file, const std::string& chips) {
    file.SetTitle("ほぶんの洞窟");
    file.SetAuthor("作者");
    file.SetComment("説明です");
    file.SetEnding("おしまい");
    file.SetInfo("REST", "9");
    file.SetInfo("PNLT", "500");
    // The same picture serves the lower and middle layers, so the upper layer's file name stays
    // empty.
    file.SetMapChipFile(0, chips);
    file.SetMapChipFile(1, chips);
    // There are twelve stages in all, each with a middle layer of 20 + i by 8 + i and a lower
    // layer of 15 x 9.
    for (int i = 1; i < 12; ++i) file.AddStage();
    for (int i = 0; i < file.GetStageCount(); ++i) {
        clsStage& stage = file.Stage(i);
        stage.SetTitle("ステージ" + std::to_string(i) + "\\n二行目");
        stage.ResizeMap(1, 20 + i, 8 + i, false);
        stage.ResizeMap(0, 15, 9, false);
        // The start moves to (3, 4), row 2 gets a marker from 241 to 252 that differs per stage,
        // and lower cell (2, 2) holds the stage number.
        stage.SetMapChip(1, 3, 4, 240);
        stage.SetMapChip(1, 5 + i, 2, static_cast<uint8_t>(241 + i % 15));
        stage.SetMapChip(1, 1, 7, 17);
        stage.SetMapChip(0, 2, 2, static_cast<uint8_t>(i));
    }
}

TEST_F(StageFileTest, SavedProjectOpensToTheSameCollection) {
    auto file = MakeFile();
    const std::string chips = WriteChipPicture("rock.bmp");
    BuildRichCollection(*file, chips);
    // The hit file holds only 30 bytes, so the compiled HITS chunk must fill the rest, as the
    // checks below show: 16 at 30, 0 at 32, 15 at 33.
    std::vector<uint8_t> hits(30, 0x25);
    dataDir.Write("rock.bmp.hzh", hits);
    host.inputs = {"rich"};
    ASSERT_EQ(file->Save(), 0);
    const Bytes stream = file->WriteStream();

    auto reopened = MakeFile();
    // The name is given with an upper-case extension, and the reopened collection keeps only the
    // base name.
    reopened->LoadStage("rich.HZD");
    EXPECT_EQ(reopened->GetFileName(), "rich");
    EXPECT_EQ(reopened->GetStageCount(), 12);
    EXPECT_EQ(reopened->GetInfo("PNLT"), "500");
    EXPECT_EQ(reopened->GetAuthor(), "作者");
    EXPECT_EQ(reopened->GetMapChipFile(0), "rock.bmp");
    EXPECT_EQ(reopened->GetMapChipFile(2), "");
    EXPECT_EQ(reopened->Stage(3).GetTitle(), "ステージ3\\n二行目");
    // The reopened collection writes exactly the stream that was saved, so a round trip loses
    // nothing.
    EXPECT_EQ(reopened->WriteStream(), stream);

    ChunkFile compiled;
    ASSERT_EQ(compiled.Load(DataFile("rich.hzs")), 0);
    uint32_t size = 0;
    const uint8_t* table = compiled.Find(MakeChunkKey("HITS"), &size);
    ASSERT_EQ(size, 240u);
    EXPECT_EQ(table[29], 0x25);
    EXPECT_EQ(table[30], 16);
    EXPECT_EQ(table[32], 0);
    EXPECT_EQ(table[33], 15);
    // MCD0 carries the lower picture's bytes, and no M20B (stage 11's upper layer, 0B being 11) is
    // written for a layer that was never used.
    EXPECT_NE(compiled.Find(MakeChunkKey("MCD0")), nullptr);
    EXPECT_EQ(compiled.Find(MakeChunkKey("M20B")), nullptr);

    // The game's own reader sees the same collection.
    const StageCollection game(compiled);
    EXPECT_EQ(game.TextUtf8(CollectionText::kTitle), "ほぶんの洞窟");
    EXPECT_EQ(game.TextUtf8(CollectionText::kAuthor), "作者");
    EXPECT_EQ(game.Tries(), 9);
    EXPECT_EQ(game.Penalty(), 500);
    ASSERT_EQ(game.StageCount(), 12);
    EXPECT_EQ(game.Hits()[29], 0x25);
    EXPECT_EQ(game.Hits()[33], 15);
    EXPECT_EQ(game.ChipImage(0).fileName, "rock.bmp");
    EXPECT_EQ(game.ChipImage(0).size, ReadWholeFile(DataFile("rock.bmp")).size());
    EXPECT_EQ(game.ChipImage(2).data, nullptr);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(game.StageTitleUtf8(i), "ステージ" + std::to_string(i) + "\\n二行目");
        for (int layer : {0, 1}) {
            // Both used layers must come back complete and cell for cell equal to the editor's,
            // while layer 2 is absent.
            const MapLayer stored = game.Layer(i, layer);
            ASSERT_TRUE(stored.IsComplete());
            const std::vector<uint8_t>& cells = file->Stage(i).Layer(layer).Cells();
            EXPECT_EQ(std::vector<uint8_t>(stored.cells, stored.cells + stored.storedCells), cells);
        }
        EXPECT_FALSE(game.Layer(i, 2).present);
    }
}

TEST_F(StageFileTest, ForeignProjectKeepsTheStagesAndResetsTheHeader) {
    // Each case spoils a valid project: a wrong first byte, a size field changed at byte 12, or a
    // file of only two bytes.
    const Bytes stream = chunk_bytes::Chunk(MakeChunkKey("REST"), {9});
    Bytes wrongMagic = StoredProject(stream);
    wrongMagic[0] = 'X';
    Bytes compressedSizes = StoredProject(stream);
    compressedSizes[12] = 3;
    const std::pair<const char*, Bytes> cases[] = {{"magic", wrongMagic}, {"sizes", compressedSizes}, {"short", {'h', 'o'}}};
    for (const auto& [name, bytes] : cases) {
        auto file = MakeFile();
        file->AddStage();
        file->SetInfo("REST", "7");
        file->Stage(1).SetTitle("keep");
        dataDir.Write(std::string(name) + ".hzd", bytes);
        file->LoadStage(name);
        // Every case is refused the same way: the file name still changes, the header goes back to
        // its defaults (REST is 4 again), and the two open stages are kept.
        EXPECT_EQ(file->GetFileName(), name);
        EXPECT_EQ(file->GetInfo("REST"), "4") << name;
        EXPECT_EQ(file->GetStageCount(), 2) << name;
        EXPECT_EQ(file->Stage(1).GetTitle(), "keep") << name;
    }
}

TEST_F(StageFileTest, DamagedProjectLoadsWhatItHolds) {
    // STGC claims 0xC8 stages, PNLT 1 is below its minimum of 10, and M100 declares a 0 x 0 middle
    // layer.
    Bytes stream = chunk_bytes::Chunk(MakeChunkKey("STGC"), {0xC8});
    stream = chunk_bytes::Concat(stream, chunk_bytes::Chunk(MakeChunkKey("PNLT"), {1}));
    stream = chunk_bytes::Concat(stream, chunk_bytes::Chunk(MakeChunkKey("M100"), {0, 0}));
    stream = chunk_bytes::Concat(stream, chunk_bytes::Chunk(MakeChunkKey("MCF1"), {'n', 'o', '.', 'b', 'm', 'p'}));
    stream.resize(stream.size() + 5, 0xFF);  // a cut chunk header at the end
    dataDir.Write("bad.hzd", StoredProject(stream));
    auto file = MakeFile();
    file->LoadStage("bad");
    // The stage count is held to 100, PNLT keeps its default, the empty layer loads as 10 x 7 with
    // a start added, and the chip name read before the cut end survives.
    EXPECT_EQ(file->GetStageCount(), 100);
    EXPECT_EQ(file->GetInfo("PNLT"), "100");
    EXPECT_EQ(file->Stage(0).GetWidth(1), 10);
    EXPECT_EQ(file->Stage(0).GetMapChip(1, 0, 0), 240);
    EXPECT_EQ(file->GetMapChipFile(1), "no.bmp");
}

// Chip file names are stored in code page 932, where the second byte of
// ソ, 表 or 能 is 0x5C: the name is converted before it is read as a path, so
// that byte never becomes a folder separator. A name stored as this file
// system's own bytes (UTF-8, as earlier editors wrote it) still loads.
TEST_F(StageFileTest, ChipFileNamesStoredInCodePage932AreFound) {
    // stored is the raw MCF1 content and onDisk the path where the picture is written. In the
    // folder case the stored backslash is kept in held but is a / on disk.
    const struct {
        std::string stored;
        std::string onDisk;
        std::string held; // as the editor shows and saves it
    } cases[] = {
        {"\x83\x5c.bmp", "\xe3\x82\xbd.bmp", "\xe3\x82\xbd.bmp"},                                  // ソ.bmp
        {"\x95\x5c\x94\x5c.bmp", "\xe8\xa1\xa8\xe8\x83\xbd.bmp", "\xe8\xa1\xa8\xe8\x83\xbd.bmp"}, // 表能.bmp
        {"sub\\\x83\x5c.bmp", "sub/\xe3\x82\xbd.bmp", "sub\\\xe3\x82\xbd.bmp"},                    // in a folder
        {"\xe3\x82\xbd" "2.bmp", "\xe3\x82\xbd" "2.bmp", "\xe3\x82\xbd" "2.bmp"},                             // stored as UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onDisk);
        std::filesystem::create_directories(std::filesystem::path(DataFile(c.onDisk)).parent_path());
        WriteChipPicture(c.onDisk);
        // A 1 x 1 middle layer makes the smallest project that carries the MCF1 name.
        Bytes stream = chunk_bytes::Chunk(MakeChunkKey("M100"), {1, 1, 0});
        stream = chunk_bytes::Concat(stream, chunk_bytes::Chunk(MakeChunkKey("MCF1"), Bytes(c.stored.begin(), c.stored.end())));
        dataDir.Write("named.hzd", StoredProject(stream));
        auto file = MakeFile();
        file->LoadStage("named");
        EXPECT_EQ(file->GetMapChipFile(1), c.held);
        ChipImage picture;
        ASSERT_TRUE(picture.LoadInto(DataFile(c.onDisk), 512, 480));
        // A pixel inside chip 5 is compared, because WriteChipPicture makes chips differ, so a
        // match shows that the named file itself was read.
        EXPECT_EQ(file->GetMapChipDC(1)->Pixel(5 * 32 + 4, 2), picture.Pixel(5 * 32 + 4, 2));
    }
}

TEST_F(StageFileTest, SaveResultsBecomeMessages) {
    auto file = MakeFile();
    host.inputs = {"noise"};
    // Random bytes as a chip image file make the stream incompressible.
    Bytes noise(4000);
    uint32_t seed = 1;
    // A fixed seed makes the noise the same on every run.
    for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    dataDir.Write("noise.bmp", noise);
    file->SetMapChipFile(2, "noise.bmp");
    // When compressing fails, Save returns 2: the .hzd is already written, but no .hzs is.
    EXPECT_EQ(file->Save(), 2);
    EXPECT_EQ(host.messages.back(), DataFile("Temp.dat") + "の圧縮に失敗しました。");
    EXPECT_TRUE(std::filesystem::exists(DataFile("noise.hzd")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("noise.hzs")));

    file->SetMapChipFile(2, "");
    // A folder in place of blocked.hzs makes writing the compiled file fail, which Save reports as
    // 3.
    std::filesystem::create_directory(DataFile("blocked.hzs"));
    file->SetFileName("blocked");
    EXPECT_EQ(file->Save(), 3);
    EXPECT_EQ(host.messages.back(), "blockedの書き込みに失敗しました。");
}

// In a fresh process: once loaded, the library would be found by name again.
TEST_F(StageFileTest, SaveWithoutTheLibraryKeepsTheProject) {
    // The threadsafe style starts the child by running the test binary again, so that child has
    // not yet loaded the library removed below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove(ProgramFile(StageCompilerLibrary::kFileName));
    // The child exits 0 only if Save returns kSaveNoLibrary, the last message names the library
    // file, and the project file was still written.
    EXPECT_EXIT(
        {
            auto file = MakeFile();
            file->SetFileName("lonely");
            const bool saved = file->Save() == clsStageFile::kSaveNoLibrary;
            const bool named = host.messages.back().find("libhzsEditDLL.so") != std::string::npos;
            std::exit(saved && named && std::filesystem::exists(DataFile("lonely.hzd")) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(StageFileTest, TestPlayStartsTheGameWithSeparateWords) {
    auto file = MakeFile();
    file->AddStage();
    file->AddStage();
    // There is no stage 3 among the three, so TestPlay fails before asking anything.
    EXPECT_FALSE(file->TestPlay(3, false));
    EXPECT_TRUE(host.questions.empty());

    host.answerOk = false;
    // Declining the question stops the test play before any name is asked for.
    EXPECT_FALSE(file->TestPlay(2, false));
    EXPECT_EQ(host.questions.at(0), "ステージをセーブした後テストプレイを始めます。");
    EXPECT_TRUE(host.prompts.empty());

    host.answerOk = true;
    // OK with an empty input queue still gives no name, so nothing is started.
    EXPECT_FALSE(file->TestPlay(2, false));  // no name given
    EXPECT_TRUE(host.started.empty());

    host.inputs = {"my \"big\" stage"};
    // The name stays one argument, quotes included, and passing true adds VISIBLEHIT as a fourth
    // argument.
    ASSERT_TRUE(file->TestPlay(2, true));
    ASSERT_EQ(host.started.size(), 1u);
    // With no hobunz in the program folder, the bare program name is started in the data folder.
    EXPECT_EQ(host.started[0].program, "hobunz");
    EXPECT_EQ(host.started[0].arguments, (std::vector<std::string>{"TEST", "my \"big\" stage", "2", "VISIBLEHIT"}));
    EXPECT_EQ(host.started[0].folder, DataFolder());

    programDir.Write("hobunz", "#!/bin/sh\n");
    chmod(ProgramFile("hobunz").c_str(), 0755);
    ASSERT_TRUE(file->TestPlay(0, false));
    // Once an executable hobunz exists in the program folder, its full path is started instead.
    EXPECT_EQ(host.started[1].program, ProgramFile("hobunz"));
    EXPECT_EQ(host.started[1].arguments.size(), 3u);

    // A game that ends at once, or cannot be started, is told.
    host.messages.clear();
    // Calling the stored callback plays out a game that ended at once.
    host.started[1].endedAtOnce();
    EXPECT_EQ(host.messages.at(0), ProgramFile("hobunz") + "がすぐに終了しました。テストプレイを始められませんでした。");
    host.programStarts = false;
    // When the host cannot start the program, TestPlay returns false and shows a message.
    EXPECT_FALSE(file->TestPlay(0, false));
    EXPECT_EQ(host.messages.back(), ProgramFile("hobunz") + "を起動できませんでした。");
}

TEST_F(StageFileTest, EditHitFillsAShortFileWithDefaults) {
    auto file = MakeFile();
    // The default chip image has no hit file, so nothing is asked.
    file->EditHit(17, true);
    EXPECT_TRUE(host.hitRequests.empty());  // the default image has no hit file

    file->SetMapChipFile(1, WriteChipPicture("tiles.bmp"));
    dataDir.Write("tiles.bmp.hzh", Bytes(10, 0x25));
    host.chosenHit = 0x31;
    file->EditHit(17, false);
    ASSERT_EQ(host.hitRequests.size(), 1u);
    // The 10-byte file is padded to 240 from the defaults. Chip 17 therefore offers 15 before the
    // edit, and the written file shows further defaults: 0 at 16 and 16 at 18 and 239.
    EXPECT_EQ(host.hitRequests[0].hitByte, 15);
    EXPECT_FALSE(host.hitRequests[0].popup);
    const Bytes written = ReadWholeFile(DataFile("tiles.bmp.hzh"));
    ASSERT_EQ(written.size(), 240u);
    EXPECT_EQ(written[9], 0x25);
    EXPECT_EQ(written[16], 0);
    EXPECT_EQ(written[17], 0x31);
    EXPECT_EQ(written[18], 16);
    EXPECT_EQ(written[239], 16);

    // Chips run from 0 to 239, so 240 makes no request.
    file->EditHit(240, true);
    EXPECT_EQ(host.hitRequests.size(), 1u);
}

TEST_F(StageFileTest, EditHitCreatesAMissingHitFile) {
    auto file = MakeFile();
    file->SetMapChipFile(1, WriteChipPicture("new.bmp"));
    // A missing hit file is created from the defaults, all 240 bytes, and chip 1 offers its
    // default of 15.
    file->EditHit(1, true);
    ASSERT_EQ(host.hitRequests.size(), 1u);
    EXPECT_EQ(host.hitRequests[0].hitByte, 15);
    EXPECT_EQ(ReadWholeFile(DataFile("new.bmp.hzh")).size(), 240u);
}

TEST(HitFileTest, FrictionRowsAndBitsRoundTrip) {
    // 0x25 has 001 in bits 5 to 7, which is row 7. rowOfCode gives the row for each 3-bit code,
    // and FromRow rebuilds every byte from its kBitsMask bits and its row.
    EXPECT_EQ(hit_file::FrictionRow(0x25), 7);
    EXPECT_EQ(hit_file::FromRow(0x25 & hit_file::kBitsMask, 7), 0x25);
    const int rowOfCode[8] = {3, 7, 6, 5, 4, 2, 1, 0};
    for (int code = 0; code < 8; ++code) EXPECT_EQ(hit_file::FrictionRow(static_cast<uint8_t>(code << 5)), rowOfCode[code]);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(hit_file::FromRow(byte & hit_file::kBitsMask, hit_file::FrictionRow(static_cast<uint8_t>(byte))), byte);
    // A row of -1 leaves the bits as they are: 0x03 stays 0x03.
    EXPECT_EQ(hit_file::FromRow(0x03, -1), 0x03);
}

TEST_F(StageFileTest, ChipFileNamesAreWrittenInTheCodePageWhenItGivesThemBack) {
    auto file = MakeFile();
    // MCF1 holds a name in code page 932 only when converting it back gives the same text; Hangul
    // has no form there, so it stays UTF-8.
    const std::pair<std::string, std::string> names[] = {
        {"岩.bmp", Utf8ToCp932("岩.bmp")},
        // Names the code page cannot hold exactly stay UTF-8, so that the
        // file is found again (〜 would come back as ～).
        {"岩〜.bmp", "岩〜.bmp"},
        {"한.bmp", "한.bmp"},
    };
    for (const auto& [name, stored] : names) {
        std::filesystem::copy_file(DataFile(WriteChipPicture("chips.bmp")), DataFile(name),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(file->SetMapChipFile(1, name)) << name;
        const std::vector<uint8_t> stream = file->WriteStream();
        // ChunkIndex finds the MCF1 chunk straight in the written stream, without a file on disk.
        const ChunkIndex::Data chunk = ChunkIndex(stream.data(), static_cast<uint32_t>(stream.size())).Find(MakeChunkKey("MCF1"));
        EXPECT_EQ(chunk.Text(), stored) << name;
    }
}

TEST_F(StageFileTest, UnreadableChipImageFallsBack) {
    auto file = MakeFile();
    dataDir.Write("broken.bmp", std::string("BM broken"));
    // A file that does not load as a picture is refused and the layer keeps the 512-wide default
    // image. Layer 3 does not exist, so its image is null.
    EXPECT_FALSE(file->SetMapChipFile(1, "broken.bmp"));
    EXPECT_FALSE(file->IsLoadableImage("broken.bmp"));
    EXPECT_EQ(file->GetMapChipDC(1)->Width(), 512);
    EXPECT_EQ(file->GetMapChipDC(3), nullptr);
}

} // namespace
