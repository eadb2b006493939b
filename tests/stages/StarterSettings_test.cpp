#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/Settings.h"
#include "tests/game/GameFakes.h"
#include "tests/stages/ShippedStages.h"

namespace {

std::string ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The settings file a fresh game folder starts with: music on, a doubled
// window, R saves a replay and every clear is kept. It must be exactly what
// the game itself would write for those values, checksum line included, or
// the first run would reset or lose something.
TEST(StarterSettings, AreWhatTheGameWritesForItsValues) {
    const std::string fileName = shipped::SourceDir() + "/assets/starter/hobunz.ini";
    const std::string bytes = ReadBytes(fileName);
    ASSERT_FALSE(bytes.empty());
    FakeClock clock;
    CSettings settings(fileName, clock);
    settings.Discard();
    EXPECT_EQ(settings.BGM, 1);
    EXPECT_EQ(settings.ZOOM, 1);
    EXPECT_EQ(settings.RECORDNUMBER, 50);
    EXPECT_EQ(settings.RECORDCLEAR, 100);
    EXPECT_EQ(settings.RECORDMISS, 0);
    EXPECT_EQ(settings.keys[KEY_RECORD], 'R');
    EXPECT_EQ(settings.FULLSCREEN, 0);
    EXPECT_EQ(settings.keys[KEY_JUMP], 0);
    EXPECT_EQ(settings.Format(), bytes);
}

} // namespace
