/*
 * Shared support for the world tests: distinct colours per layer and chip, chip sheets encoded as
 * BMP bytes, placeholder sprite sheets, a call log and two scriptable objects. CTestCharacter and
 * CProbe add "Move:", "Interact:", "Animate:" and "Draw:" entries to the one static CallLog, so a
 * test can read the order in which the world calls them. WorldFixture installs a temporary base
 * folder, a fixed random seed, replay input and a player factory that makes CTestCharacter. Build
 * writes the builder's stages into the collection and makes a fresh CWorld, which Frame steps and
 * Draw renders into a 320 x 240 screen that Pixel reads.
 */
#include "tests/world/WorldFixture.h"

#include <gtest/gtest.h>

#include "data/Paths.h"
#include "common/GameFlags.h"
#include "common/InputSource.h"
#include "common/Random.h"
#include "platform/BmpWriter.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"

namespace world_test {

// Chip 0 is magenta. Other chips put 0x40 times (layer + 1) in red, the chip number in green and
// 0x11 in blue, so layer 1 chip 1 is 0x800111 and no chip matches magenta.
uint32_t ChipColour(int layer, int chip) {
    if (chip == 0) return 0xFF00FF;
    return static_cast<uint32_t>((layer + 1) * 0x40) << 16 | static_cast<uint32_t>(chip) << 8 | 0x11;
}

std::vector<uint8_t> ChipSheetBytes(int layer) {
    CSurface sheet;
    sheet.CreateSurface(512, 480);
    // 16 columns and 15 rows of 32-pixel tiles, chip (y / 32) * 16 + x / 32, cover chips 0 to 239.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 512; ++x) sheet.Row(y)[x] = ChipColour(layer, (y / 32) * 16 + x / 32);
    TempDir folder;
    const std::string file = folder.File("chips.bmp");
    // Saved through a temporary file, so the bytes are whatever SaveBmp writes; a failed save is
    // reported as a test failure.
    EXPECT_EQ(SaveBmp(sheet, file), 0);
    return ReadWholeFile(file);
}

namespace {

void Fill(CSurface& sheet, int width, int height, uint32_t colour) {
    sheet.CreateSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.Row(y)[x] = colour;
}

} // namespace

void MakeSpriteSheets() {
    CSpriteSheets& sheets = GetSpriteSheets();
    // Every sheet starts as a magenta 32 x 32 square; the character and star sheets are then
    // enlarged, and all get magenta as their colour key.
    for (int i = 0; i < CSpriteSheets::kCount; ++i) Fill(sheets.Get(i), 32, 32, 0xFF00FF);
    CSurface& character = sheets.Get(CSpriteSheets::kCharacter);
    Fill(character, 512, 128, 0xFF00FF);
    // One 32 x 32 cell at (320, 96) of the character sheet is painted kBananaColour.
    for (int y = 96; y < 128; ++y)
        for (int x = 320; x < 352; ++x) character.Row(y)[x] = kBananaColour;
    Fill(sheets.Get(CSpriteSheets::kStars), 80, 20, kStarColour);
    for (int i = 0; i < CSpriteSheets::kCount; ++i) sheets.Get(i).SetColorKey(255, 0, 255);
}

std::vector<std::string>& CallLog() {
    // One log shared by every object and test; the fixture clears it on construction.
    static std::vector<std::string> log;
    return log;
}

CTestCharacter::CTestCharacter(int cx, int cy) {
    JoinClassList(kClassTest);
    x = static_cast<float>(cx * 32 + 16);
    y = static_cast<float>(cy * 32 + 18);
    SetType(kTypeCharacter);
}

void CTestCharacter::Move() {
    CallLog().push_back("Move:" + name);
    x += vx;
    y += vy;
}

void CTestCharacter::Interact() { CallLog().push_back("Interact:" + name); }

void CTestCharacter::Animate() { CallLog().push_back("Animate:" + name); }

void CTestCharacter::Draw(CSurface& target) {
    CallLog().push_back("Draw:" + name);
    // A 4 x 4 square offset by -2, -2, covering the pixels around the character's position.
    ComputeScreenPos(-2, -2);
    CSurface square;
    Fill(square, 4, 4, kCharacterColour);
    target.BlitOpaque(&square, screenX, screenY);
}

void CTestCharacter::GetCameraTarget(int& tx, int& ty) {
    // Only when overrideTarget is set does the camera follow targetX and targetY instead of the
    // base character's target.
    if (!overrideTarget) return CCharacter::GetCameraTarget(tx, ty);
    tx = targetX;
    ty = targetY;
}

CProbe::CProbe(int objectClass, int type, float px, float py, std::string name, bool* deleted)
    : name_(std::move(name)), deleted_(deleted) {
    JoinClassList(objectClass);
    SetType(type);
    x = px;
    y = py;
}

CProbe::~CProbe() {
    // Lets a test see when the world destroys the probe.
    if (deleted_ != nullptr) *deleted_ = true;
}

void CProbe::Move() { CallLog().push_back("Move:" + name_); }
void CProbe::Interact() { CallLog().push_back("Interact:" + name_); }
void CProbe::Animate() { CallLog().push_back("Animate:" + name_); }
void CProbe::Draw(CSurface&) { CallLog().push_back("Draw:" + name_); }

WorldFixture::WorldFixture() {
    SetBaseFolder(folder_.Path().string() + "/");
    // A fixed seed, so dot layouts and other random draws repeat between runs.
    SeedRandom(CMersenneTwister::kDefaultSeed);
    g_gameFlags.drawMethod = 0;
    SetInputSource(&GetReplayInputSource());
    SetKeys(0, 0);
    MakeSpriteSheets();
    CallLog().clear();
    // Start markers then become CTestCharacter objects; the previous factory is kept so the
    // destructor can restore it.
    previousFactory_ = SetPlayerFactory([](int cx, int cy) -> CCharacter* { return new CTestCharacter(cx, cy); });
    screen_.CreateSurface(320, 240);
}

WorldFixture::~WorldFixture() {
    // The world is destroyed first, while the factory, input source and sprite sheets it used are
    // still installed.
    world_.reset();
    SetPlayerFactory(previousFactory_);
    SetInputSource(nullptr);
    g_gameFlags.drawMethod = 0;
    GetSpriteSheets().Release();
    SetBaseFolderToCurrent();
}

int WorldFixture::AddStage(const std::vector<std::string>& rows) { return builder_.AddStage("test", rows); }

void WorldFixture::AddChipSheets() {
    for (int layer = 0; layer < kMapLayers; ++layer) builder_.SetChipImage(layer, "chips.bmp", ChipSheetBytes(layer));
}

CWorld& WorldFixture::Build(int stage, bool live) {
    // The old world is destroyed before the collection is rewritten, so at most one world exists
    // at a time.
    world_.reset();
    builder_.Build(collection_);
    world_ = std::make_unique<CWorld>(collection_, stage, live);
    return *world_;
}

CTestCharacter* WorldFixture::Player() { return static_cast<CTestCharacter*>(world_->GetPlayer()); }

void WorldFixture::Frame() {
    world_->Step();
    world_->PostStep();
}

CSurface& WorldFixture::Draw(bool showHits) {
    world_->Draw(screen_, showHits);
    return screen_;
}

// kRgb drops the bits above the colour, so comparisons ignore them.
uint32_t WorldFixture::Pixel(int x, int y) const { return screen_.Row(y)[x] & kRgb; }

void WorldFixture::SetKeys(uint8_t pressed, uint8_t held) { GetReplayInputSource().SetFrame(pressed, held); }

} // namespace world_test
