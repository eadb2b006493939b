#include "data/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, ConvertsBothWays) {
    struct Case {
        std::string cp932;
        std::string utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"abc 123", "abc 123"},
        {"\x81\x60", "～"}, // the wave dash of CP932, not U+301C
        {"\x87\x40", "①"},
        {"\x83\x6E\x83\x7B\x83\x93", "ハボン"},
        {"\x95\x5C\\", "表\\"},
        {"\xB1", "ｱ"}, // half-width katakana is one byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
    }
}

TEST(TextCodec, CharactersStoredInAnotherFormCountAsHeld) {
    // The JIS forms that Linux input methods type: stored as the CP932
    // characters Windows reads back as ～ － ― ∥ ￠ ￡ ￢.
    const std::pair<const char*, const char*> forms[] = {
        {"〜", "\x81\x60"}, {"−", "\x81\x7C"}, {"—", "\x81\x5C"}, {"‖", "\x81\x61"},
        {"¢", "\x81\x91"}, {"£", "\x81\x92"}, {"¬", "\x81\xCA"},
    };
    for (const auto& [utf8, cp932] : forms) {
        EXPECT_EQ(FirstCharacterNotInCp932(utf8), "") << utf8;
        EXPECT_EQ(Utf8ToCp932(utf8), cp932) << utf8;
    }
    EXPECT_EQ(FirstCharacterNotInCp932("ほぶん?"), "");
    EXPECT_EQ(FirstCharacterNotInCp932("ab\xF0\x9F\x98\x80" "c€"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(FirstCharacterNotInCp932("한글"), "한");
}

TEST(TextCodec, BadBytesAreReplacedNotDropped) {
    // A lone lead byte at the end, a lead byte before an invalid trail byte,
    // and a byte that is no character at all.
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Cp932ToUtf8("\x81\x20z"), "\xEF\xBF\xBD z");
    EXPECT_EQ(Cp932ToUtf8("\xA0x"), "\xEF\xBF\xBDx");

    // Malformed UTF-8, a sequence cut at the end, and a character CP932 has not.
    EXPECT_EQ(Utf8ToCp932("a\xFF" "b"), "a?b");
    EXPECT_EQ(Utf8ToCp932("a\xE3\x81"), "a?");
    EXPECT_EQ(Utf8ToCp932("x😀y"), "x?y");
}

TEST(TextCodec, LongTextsConvertWhole) {
    std::string cp932;
    std::string utf8;
    for (int i = 0; i < 500; ++i) {
        cp932 += "\x87\x40" "a";
        utf8 += "①a";
    }
    EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
    EXPECT_EQ(Utf8ToCp932(utf8), cp932);
}

} // namespace

namespace {

// A stored name is saved back as the bytes it was read from, whatever they
// are: a project loaded and saved twice stays the same.
TEST(StoredNames, ReadAndStoredAgainGiveTheSameBytes) {
    const std::string cases[] = {
        "tiles.bmp",
        "\x83\x5C\x95\x5C.bmp",   // ソ表: second bytes 0x5C
        "tiles.bmp\xF0",          // a lead byte with no trail
        "\xEF\xBF\xBD.bmp",       // bytes that read as other characters
        "jos\xC3\xA9.bmp",        // a UTF-8 name an older editor stored
    };
    for (const std::string& stored : cases) {
        const std::string name = StoredNameForms(stored).front();
        EXPECT_EQ(StoredNameBytes(name), stored) << name;
    }
    EXPECT_EQ(StoredNameForms("tiles.bmp\xF0"), std::vector<std::string>{"tiles.bmp\xF0"});
}

} // namespace
