/*
 * Exercises CDataFile against a temporary base folder set by the fixture: loose files, in-memory
 * blocks registered by address, and pack archives named after the folder they stand for. Each test
 * drives Read, ReadLine, Write or Open and checks the returned code along with GetData, GetSize,
 * GetName and IsFromArchive. The codes pinned here are 0 for success, -1 for an empty name, 1 for
 * a name not found, 3 from ReadLine with nothing loaded, 4 for a damaged archive and 6 for a
 * memory name that does not resolve. Archive tests build their input with MakePackArchive and
 * break single fields through PackFieldOffset.
 */
#include "data/DataFile.h"

#include "data/Paths.h"
#include "data/TextCodec.h"
#include "tests/support/PackWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Copies the characters byte for byte with no terminator, so the vector's size equals the string's
// size().
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Views the loaded block as text using GetSize rather than the terminator, so embedded zero bytes
// and empty blocks compare correctly.
std::string Loaded(const CDataFile& file) {
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// A text long and repetitive enough to compress.
std::vector<uint8_t> Compressible() {
    // Forty lines cycling through four values give text that repeats every four lines, which lets
    // the archive writer store it compressed; EveryKindStoredAndCompressed checks that it really
    // did.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "banana " + std::to_string(i % 4) + "\r\n";
    return Bytes(text);
}

class DataFileTest : public ::testing::Test {
protected:
    // Points the global base folder at a fresh temporary folder before each test, so every
    // relative name in the tests resolves there.
    void SetUp() override { SetBaseFolder(temp.Path().string()); }

    TempDir temp;
    // One object is reused across reads within a test, so the tests also check what a later Read
    // does to the state an earlier one left.
    CDataFile file;
};

TEST_F(DataFileTest, ReadsARelativeNameFromTheBaseFolder) {
    temp.Write("sub/a.txt", "hello");
    // A backslash name is resolved under the base folder even though the file was written with a
    // forward slash.
    ASSERT_EQ(file.Read("sub\\a.txt"), 0);
    EXPECT_EQ(Loaded(file), "hello");
    // Reading one byte past GetSize is valid only because the loader appends a zero byte.
    EXPECT_EQ(file.GetData()[file.GetSize()], 0) << "the block is zero-terminated";
    // GetName keeps the name exactly as passed to Read, backslashes included, whereas after Open
    // it holds the resolved path.
    EXPECT_EQ(file.GetName(), "sub\\a.txt");
    EXPECT_FALSE(file.IsFromArchive());
}

TEST_F(DataFileTest, FailedReadsLeaveTheRightState) {
    temp.Write("a.txt", "kept");
    ASSERT_EQ(file.Read("a.txt"), 0);
    // -1 is returned before anything is released, so the previous contents stay loaded.
    EXPECT_EQ(file.Read(""), -1);
    EXPECT_EQ(Loaded(file), "kept") << "an empty name changes nothing";

    // A name that does not exist, unlike an empty one, drops the earlier block: data becomes null
    // and size zero.
    EXPECT_EQ(file.Read("missing.txt"), 1);
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.GetSize(), 0u);
    std::string line;
    // With nothing loaded ReadLine returns 3, distinct from the 1 it gives at the end of a loaded
    // block.
    EXPECT_EQ(file.ReadLine(line), 3);
}

TEST_F(DataFileTest, FolderOfTheNameIsNotAFile) {
    temp.Write("thing/inner.txt", "x");
    // A folder whose name matches counts as not found (1), not as a file to load.
    EXPECT_EQ(file.Read("thing"), 1);
}

TEST_F(DataFileTest, RelativeNamesIgnoreLetterCaseAbsoluteNamesDoNot) {
    temp.Write("Resource/Cave.BMP", "cave");
    // The requested name differs only in letter case from the file on disk, and a relative lookup
    // still finds it.
    ASSERT_EQ(file.Read("resource\\cave.bmp"), 0);
    EXPECT_EQ(Loaded(file), "cave");
    temp.Write("resource/cave.bmp", "exact");
    ASSERT_EQ(file.Read("resource\\cave.bmp"), 0);
    EXPECT_EQ(Loaded(file), "exact") << "the exact name comes first";
    // An absolute name is used as written: the upper-case spelling does not match the lower-case
    // folders, and the read fails with 1.
    EXPECT_EQ(file.Read(temp.Path().string() + "/RESOURCE/CAVE.BMP"), 1);
}

TEST_F(DataFileTest, ScramblingMark) {
    struct Case {
        std::vector<uint8_t> stored;
        std::string expected;
    };
    // The four bytes VPK1 mark a block as scrambled and are dropped, so the mark alone reads as an
    // empty block; VPK without its digit and VPK2 are kept as plain bytes, and the first case
    // round-trips output of Scramble.
    const Case cases[] = {
        {Scramble(Bytes("secret\r\nline")), "secret\r\nline"},
        {Bytes("VPK1"), ""},
        {Bytes("VPK"), "VPK"},
        {Bytes("VPK2abc"), "VPK2abc"},
    };
    // Each case overwrites s.bin, so the same object reloads a new block on every pass.
    for (const Case& c : cases) {
        temp.Write("s.bin", c.stored);
        ASSERT_EQ(file.Read("s.bin"), 0);
        EXPECT_EQ(Loaded(file), c.expected);
    }
    temp.Write("s.bin", Scramble(Bytes("one\r\ntwo")));
    ASSERT_EQ(file.Read("s.bin"), 0);
    std::string line;
    ASSERT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, "one") << "lines start after the mark";
}

TEST_F(DataFileTest, ReadLineEndsLinesOnlyAtCrLf) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Only the pair CR LF ends a line: a lone LF or CR stays inside the line, a final CR LF gives
    // no empty last line, and an empty file gives no lines at all.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a"}},
        {"a\nb", {"a\nb"}},
        {"a\rb\r", {"a\rb\r"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        temp.Write("l.txt", c.text);
        ASSERT_EQ(file.Read("l.txt"), 0);
        std::vector<std::string> lines;
        std::string line;
        // ReadLine returns 0 for each line and 1 once the block is used up, and it keeps returning
        // 1 after that.
        while (file.ReadLine(line) == 0)
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(file.ReadLine(line), 1);
    }
}

TEST_F(DataFileTest, MemoryNamesResolveOnlyForRegisteredBlocks) {
    // The block starts with the scrambling mark, which lets the test show that memory is handed
    // back unchanged.
    static const uint8_t block[] = {'V', 'P', 'K', '1', 'x', '\r', '\n', 'y'};
    // The returned name is built from the block's address and size, in the form the hand-made name
    // below repeats.
    const std::string name = RegisterMemoryBlock(block, sizeof block);
    ASSERT_EQ(file.Read(name), 0);
    EXPECT_EQ(file.GetData(), block) << "the block is borrowed, not copied";
    EXPECT_EQ(file.GetSize(), sizeof block) << "memory is never unscrambled";
    // The borrowed bytes are not unscrambled in place either.
    EXPECT_EQ(block[4], 'x');

    char shorter[48];
    // The same address with a size smaller than the registered one is accepted, and GetSize
    // becomes that size, here 2.
    std::snprintf(shorter, sizeof shorter, "!%llx,%x", (unsigned long long)(uintptr_t)block, 2u);
    ASSERT_EQ(file.Read(shorter), 0);
    EXPECT_EQ(file.GetSize(), 2u);

    // Each forged name must give 6 and leave no data: a missing size, a size above the registered
    // one, an address never registered, and an address that is not hex.
    const std::string forged[] = {
        name.substr(0, name.find(',')),        // one number only
        name.substr(0, name.find(',')) + ",9", // larger than registered
        "!1234,ffff",                          // memory nobody registered
        "!zz,1",
    };
    for (const std::string& bad : forged) {
        EXPECT_EQ(file.Read(bad), 6) << bad;
        EXPECT_EQ(file.GetData(), nullptr);
    }

    // After unregistering, the name that worked before no longer resolves.
    UnregisterMemoryBlock(block);
    EXPECT_EQ(file.Read(name), 6);
}

TEST_F(DataFileTest, WriteGoesToAPlainFileAndLeavesLoadedDataAlone) {
    temp.Write("a.txt", "loaded");
    ASSERT_EQ(file.Read("a.txt"), 0);
    // The path passes through a folder that does not exist yet, so the write fails with 1 even
    // though the path would lead back to the base folder.
    EXPECT_EQ(file.Write("out\\..\\b.txt", "new", 3), 1) << "a folder that does not exist";
    std::filesystem::create_directory(temp.Path() / "out");
    ASSERT_EQ(file.Write("out\\b.txt", "new", 3), 0);
    EXPECT_EQ(ReadWholeFile(temp.File("out/b.txt")), Bytes("new"));
    ASSERT_EQ(file.Write("out\\b.txt", "n", 1), 0);
    EXPECT_EQ(ReadWholeFile(temp.File("out/b.txt")), Bytes("n")) << "an existing file is truncated";
    // Write leaves the block loaded earlier by Read untouched.
    EXPECT_EQ(Loaded(file), "loaded");
}

TEST_F(DataFileTest, OpenGivesAStreamUnderTheResolvedName) {
    // Open takes a fopen-style mode and hands the stream to the caller until Close.
    ASSERT_EQ(file.Open("w.txt", "w"), 0);
    EXPECT_EQ(file.GetName(), temp.File("w.txt"));
    ASSERT_NE(file.GetStream(), nullptr);
    std::fputs("line\r\n", file.GetStream());
    // Close returns 0 and clears the stream; the file is read back only after this, so buffered
    // output has reached it.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.GetStream(), nullptr);
    EXPECT_EQ(ReadWholeFile(temp.File("w.txt")), Bytes("line\r\n"));
    // A missing folder in the name makes Open fail with 1, as Write does.
    EXPECT_EQ(file.Open("no/such/folder.txt", "r"), 1);
}

// Archives stand in for folders: resource.dat holds resource/*.
class ArchiveReadTest : public DataFileTest {};

TEST_F(ArchiveReadTest, EveryKindStoredAndCompressed) {
    const std::vector<uint8_t> packed = Compressible();
    // The same two members are packed in each of the three archive kinds, and the member with a
    // subfolder and upper-case letters is found under a lower-case, forward-slash name.
    for (const char* magic : {"vuropack", "vuropkEx", "vuropkDx"}) {
        temp.Write("resource.dat", MakePackArchive(magic, {{"plain.txt", Bytes("as is"), false},
                                                          {"Sub\\Packed.TXT", packed, true}}));
        ASSERT_EQ(file.Read("resource\\plain.txt"), 0) << magic;
        EXPECT_EQ(Loaded(file), "as is");
        EXPECT_TRUE(file.IsFromArchive());
        ASSERT_EQ(file.Read("resource/sub/packed.txt"), 0) << magic;
        EXPECT_EQ(std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize()), packed);
        // Decompressed members are zero-terminated just like loose files.
        EXPECT_EQ(file.GetData()[file.GetSize()], 0);
    }
    std::vector<uint8_t> archive = MakePackArchive("vuropkEx", {{"p.txt", packed, true}});
    // Compares the stored-size field of entry 0 with the plain length; if the stored size were not
    // smaller, the loop above would not have tested decompression.
    EXPECT_LT(GetLittleEndian32(archive, PackFieldOffset("vuropkEx", 0, PackField::kStoredSize)), packed.size())
        << "the fixture must hold a compressed member";
}

TEST_F(ArchiveReadTest, EmptyMemberReadsAsAnEmptyFile) {
    for (const char* magic : {"vuropack", "vuropkEx", "vuropkDx"}) {
        for (bool compress : {false, true}) {
            // The empty member sits before another member, so a wrong offset or size for it would
            // show up when b.txt is read.
            temp.Write("resource.dat", MakePackArchive(magic, {{"empty.txt", {}, compress}, {"b.txt", Bytes("b"), false}}));
            ASSERT_EQ(file.Read("resource\\empty.txt"), 0) << magic << compress;
            EXPECT_EQ(file.GetSize(), 0u);
            // GetData is non-null even for size zero, so callers can always read the terminator.
            ASSERT_NE(file.GetData(), nullptr);
            EXPECT_EQ(file.GetData()[0], 0) << "an empty block is still zero-terminated";
            std::string line;
            // An empty block gives no lines: ReadLine reports the end (1) at once.
            EXPECT_EQ(file.ReadLine(line), 1);
            ASSERT_EQ(file.Read("resource\\b.txt"), 0) << "the next member's offset is unchanged";
            EXPECT_EQ(Loaded(file), "b");
        }
    }
}

TEST_F(ArchiveReadTest, LongNamesInTheWideKind) {
    // The name runs past 200 bytes, and only the vuropkDx kind is tried with it.
    const std::string longName = "folder\\" + std::string(200, 'n') + ".txt";
    temp.Write("resource.dat", MakePackArchive("vuropkDx", {{longName, Bytes("long"), false}}));
    ASSERT_EQ(file.Read("resource\\" + longName), 0);
    EXPECT_EQ(Loaded(file), "long");
}

TEST_F(ArchiveReadTest, NearestFolderFirstAndLooseFilesFirst) {
    // temp/base.dat stands for temp/base, temp/base/resource.dat for temp/base/resource.
    std::filesystem::create_directory(temp.Path() / "base");
    SetBaseFolder(temp.Path().string() + "/base");
    temp.Write("base.dat", MakePackArchive("vuropack", {{"resource\\sub\\x.bmp", Bytes("far"), false},
                                                        {"resource\\sub\\y.bmp", Bytes("far y"), false}}));
    temp.Write("base/resource.dat", MakePackArchive("vuropkEx", {{"sub\\x.bmp", Bytes("near"), false}}));

    // The archive for the nearer folder, base/resource.dat, wins over base.dat for the same
    // member.
    ASSERT_EQ(file.Read("resource\\sub\\x.bmp"), 0);
    EXPECT_EQ(Loaded(file), "near");
    // A member missing from the nearer archive is looked up in the farther one.
    ASSERT_EQ(file.Read("resource\\sub\\y.bmp"), 0);
    EXPECT_EQ(Loaded(file), "far y");

    // A loose file on disk takes precedence over both archives.
    temp.Write("base/resource/sub/x.bmp", "loose");
    ASSERT_EQ(file.Read("resource\\sub\\x.bmp"), 0);
    EXPECT_EQ(Loaded(file), "loose");
    EXPECT_FALSE(file.IsFromArchive());
}

TEST_F(ArchiveReadTest, ArchiveNameAndMemberNameIgnoreCase) {
    // Both the archive file name and the member name differ in case from the requested name.
    temp.Write("Resource.DAT", MakePackArchive("vuropack", {{"SUB\\Cave.Bmp", Bytes("cave"), false}}));
    ASSERT_EQ(file.Read("resource\\sub\\cave.bmp"), 0);
    EXPECT_EQ(Loaded(file), "cave");
}

// Member names are stored in CP932; a program asks for them in UTF-8, the
// file system's spelling, and ASCII case still does not matter after a
// Japanese folder ("表" ends in the byte of '\\' in CP932).
TEST_F(ArchiveReadTest, JapaneseMemberNamesAreFoundByTheirUtf8Names) {
    // The member name is stored converted to CP932, while the reads below pass UTF-8.
    temp.Write("resource.dat",
               MakePackArchive("vuropkEx", {{Utf8ToCp932("表\\チップ.BMP"), Bytes("chips"), false}}));
    ASSERT_EQ(file.Read("resource\\表\\チップ.bmp"), 0);
    EXPECT_EQ(Loaded(file), "chips");
    ASSERT_EQ(file.Read("resource/表/チップ.BMP"), 0);
    // A name that differs in one Japanese character is not found, so folding ASCII case does not
    // merge the two.
    EXPECT_EQ(file.Read("resource/表/チッフ.bmp"), 1);
}

TEST_F(ArchiveReadTest, ScrambledMember) {
    // A member that is itself scrambled is unscrambled after it is taken from the archive.
    temp.Write("resource.dat", MakePackArchive("vuropkEx", {{"s.txt", Scramble(Bytes("plain text")), false}}));
    ASSERT_EQ(file.Read("resource\\s.txt"), 0);
    EXPECT_EQ(Loaded(file), "plain text");
}

TEST_F(ArchiveReadTest, NameFillingItsFieldStopsAtTheField) {
    // 32 name bytes without a terminator, followed by offset bytes that
    // would read as more name characters.
    const std::string full(32, 'f');
    // The archive is built but not yet written, so the first read below must fail with 1.
    std::vector<uint8_t> archive = MakePackArchive("vuropack", {{full, Bytes("ok"), false}});
    ASSERT_EQ(file.Read("resource\\" + full), 1);
    temp.Write("resource.dat", archive);
    ASSERT_EQ(file.Read("resource\\" + full), 0);
    EXPECT_EQ(Loaded(file), "ok");
    // Appends the first byte of entry 0's offset field to the name; if name comparison ran past
    // the 32 bytes into that field, this longer name would match.
    std::string withOffsetBytes = full + std::string(1, static_cast<char>(archive[PackFieldOffset("vuropack", 0, PackField::kOffset)]));
    EXPECT_EQ(file.Read("resource\\" + withOffsetBytes), 1);
}

TEST_F(ArchiveReadTest, BrokenArchivesNeverReadOutside) {
    const std::vector<uint8_t> packed = Compressible();
    const std::string ex = "vuropkEx";
    // Entry 0 is stored and entry 1 compressed; each case patches one field of a copy and expects
    // 4 with no data loaded, never a read outside the archive.
    const std::vector<uint8_t> good =
        MakePackArchive(ex, {{"a.bin", Bytes("first"), false}, {"b.bin", packed, true}});
    const uint32_t length = static_cast<uint32_t>(good.size());
    // The stored length of the compressed body, used below to cut it to a third.
    const uint32_t bodySize = GetLittleEndian32(good, PackFieldOffset(ex, 1, PackField::kStoredSize));
    struct Case {
        const char* what;
        size_t entry;
        PackField field;
        uint32_t value;
        const char* member;
        int expected;
    };
    const Case cases[] = {
        {"offset past the end", 0, PackField::kOffset, length, "a.bin", 4},
        {"offset that wraps", 0, PackField::kOffset, 0xFFFFFFF0u, "a.bin", 4},
        {"stored member past the end", 0, PackField::kSize, length, "a.bin", 4},
        {"compressed body past the end", 1, PackField::kStoredSize, length, "b.bin", 4},
        {"body shorter than its decoding needs", 1, PackField::kStoredSize, bodySize / 3, "b.bin", 4},
        {"size no body of that length decodes to", 1, PackField::kSize, 0xFFFFFFF0u, "b.bin", 4},
    };
    for (const Case& c : cases) {
        // Starts from the intact archive each time, so each case breaks exactly one field.
        std::vector<uint8_t> broken = good;
        PutLittleEndian32(broken, PackFieldOffset(ex, c.entry, c.field), c.value);
        temp.Write("resource.dat", broken);
        EXPECT_EQ(file.Read(std::string("resource\\") + c.member), c.expected) << c.what;
        EXPECT_EQ(file.GetData(), nullptr) << c.what;
    }
}

TEST_F(ArchiveReadTest, EntryTableThatBreaksOff) {
    std::vector<uint8_t> archive = MakePackArchive("vuropack", {{"a.bin", Bytes("first"), false}});
    // Overwrites the four bytes right after the eight-byte magic with all ones, breaking the entry
    // table after its only real entry.
    PutLittleEndian32(archive, 8, 0xFFFFFFFFu);
    temp.Write("resource.dat", archive);
    ASSERT_EQ(file.Read("resource\\a.bin"), 0) << "entries before the break still count";
    EXPECT_EQ(Loaded(file), "first");
    EXPECT_EQ(file.Read("resource\\b.bin"), 1);

    // Files that only resemble an archive are not archives: a magic one byte short, the magic with
    // trailing junk, and the magic in upper case with a few more bytes.
    for (const std::vector<uint8_t>& foreign : {Bytes("vuropac"), Bytes("vuropackXY"), Bytes("VUROPACK\1\0\0\0")}) {
        temp.Write("resource.dat", foreign);
        EXPECT_EQ(file.Read("resource\\a.bin"), 1);
    }
}

} // namespace
