#include "tools/config/model/CharacterPicture.h"

#include <gtest/gtest.h>

#include "platform/BmpWriter.h"
#include "tests/support/DataFoldersScope.h"
#include "tests/support/TempDir.h"

namespace {

constexpr uint32_t kKey = 0xFFFF00FF, kBody = 0xFFC08040, kBeside = 0xFF00FF00;

// A sheet whose first 32 x 32 cell holds one body pixel and whose next cell
// is filled, keyed by its corner pixel.
void WriteSheet(const TempDir& dir, const char* name)
{
    constexpr int width = 64, height = 32;
    std::vector<uint32_t> pixels(width * height, kKey);
    pixels[5 * width + 7] = kBody;
    for (int y = 0; y < height; ++y)
        for (int x = 32; x < width; ++x)
            pixels[y * width + x] = kBeside;
    std::filesystem::create_directories(dir.Path() / "resource");
    ASSERT_EQ(SaveBmp(pixels.data(), width, height, width * 4, dir.File(name)), 0);
}

TEST(CharacterPicture, TheFirstCellOfTheCharactersSheetWithTheKeyClear)
{
    TempDir dir;
    WriteSheet(dir, "resource/anko.gif");
    const DataFoldersScope folders({AsDataFolder(dir.Path().string()), ""});
    const CharacterPicture picture = LoadCharacterPicture(45);
    ASSERT_EQ(picture.pixels.size(), 32u * 32u);
    EXPECT_EQ(picture.pixels[5 * 32 + 7], kBody);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (i != 5 * 32 + 7) {
            ASSERT_EQ(picture.pixels[i] >> 24, 0u) << i;
        }
    }
    EXPECT_TRUE(LoadCharacterPicture(1).pixels.empty()); // no sunglasses sheet
}

} // namespace
