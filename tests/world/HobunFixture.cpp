/*
 * Builds a test world around the real player character and scripts its keys. The constructor
 * routes music events into the fixture's bgm recorder and ice-breath launches into a static list.
 * It also paints both character sheets so that each pixel's colour names its frame, and installs a
 * hit table with the extra floor letters; the destructor unhooks these again. Start builds a stage
 * from text rows and must run before Hobun, X or Y read the player. Frame turns a held-key list
 * into pressed and held bits.
 */
#include "tests/world/HobunFixture.h"

#include <vector>

#include "data/StageCollection.h"
#include "world/ClassList.h"
#include "world/MarkerTable.h"
#include "world/SpriteSheets.h"

namespace hobun_test {

using world_test::CProbe;

uint32_t FrameColour(bool ice, int frame, int row) {
    // The sheet flag is in the top byte, the frame starts at bit 8, the row at bit 4, and the low
    // bit is set: ice frame 3, row 2 gives 0x800321, and the painted 32 frames and 4 rows keep the
    // fields apart.
    return (ice ? 0x800000u : 0x400000u) | static_cast<uint32_t>(frame) << 8 | static_cast<uint32_t>(row) << 4 | 1u;
}

std::vector<BgmEvent> RecordingBgm::Of(int event) const {
    std::vector<BgmEvent> found;
    for (const BgmEvent& e : events)
        if (e.event == event) found.push_back(e);
    return found;
}

std::vector<LaunchedBall>& LaunchedBalls() {
    // One list shared by every test in the process; it survives DestroyWorld, so the fixture and
    // the tests clear it themselves.
    static std::vector<LaunchedBall> balls;
    return balls;
}

int Posture(const CHobun& hobun) {
    return hobun.GetState() == CHobun::kBlinking ? CHobun::kStanding : hobun.GetState();
}

CSpringDouble::CSpringDouble(float px, float py, bool frozen)
    : CProbe(kClassGearSpring, CGameObject::kTypeGearSpring, px, py, "spring"), frozen(frozen) {}

CPitcherDouble::CPitcherDouble(float px, float py, bool solid)
    : CProbe(kClassEelPitcher, CGameObject::kTypeEelPitcher, px, py, "pitcher"), solid(solid) {}

CBallDouble::CBallDouble(float px, float py, int size)
    : CProbe(kClassIceBreath, CGameObject::kTypeIceBreath, px, py, "ball"), size(size) {}

CProbe* MakeNeedle(float px, float py) { return new CProbe(kClassNeedle, CGameObject::kTypeNeedle, px, py, "needle"); }

CProbe* MakeIce(float px, float py) { return new CProbe(kClassIce, CGameObject::kTypeIce, px, py, "ice"); }

CProbe* MakeFire(float px, float py, bool burning) {
    auto* fire = new CProbe(kClassFire, CGameObject::kTypeFire, px, py, "fire");
    fire->burning = burning;
    return fire;
}

namespace {

CGameObject* RecordBall(float x, float y, float vx, float vy) {
    LaunchedBalls().push_back({x, y, vx, vy});
    // Records the launch and creates no world object.
    return nullptr;
}

// Every frame of both sheets in its own colour, so a drawn pixel names the
// sheet, frame and row it came from.
void PaintCharacterSheets() {
    for (const bool ice : {false, true}) {
        CSurface& sheet = GetSpriteSheets().Get(ice ? CSpriteSheets::kIcePower : CSpriteSheets::kCharacter);
        // A 32 by 4 grid of 32-pixel cells, so x / 32 is the frame and y / 32 the row.
        sheet.CreateSurface(32 * 32, 4 * 32);
        for (int y = 0; y < sheet.Height(); ++y)
            for (int x = 0; x < sheet.Width(); ++x) sheet.Row(y)[x] = FrameColour(ice, x / 32, y / 32);
        sheet.SetColorKey(255, 0, 255);
    }
}

std::vector<uint8_t> HitsWithFloors() {
    // Indexed by stage character: the defaults fill the front, and each floor letter gets its own
    // entry.
    std::vector<uint8_t> hits(240);
    const HitTable defaults = DefaultHitTable();
    std::copy(defaults.begin(), defaults.end(), hits.begin());
    hits[static_cast<uint8_t>(kIceFloor)] = 15 | 1 << 5;
    hits[static_cast<uint8_t>(kRoughFloor)] = 15 | 7 << 5;
    hits[static_cast<uint8_t>(kStickyFloor)] = 15 | 2 << 5;
    hits[static_cast<uint8_t>(kSpikedGround)] = 1 | 16;
    return hits;
}

} // namespace

HobunFixture::HobunFixture() : settings_("hobunz.ini") {
    settings_.Discard();
    SetPlayerFactory(nullptr);
    SetBgmEventSink(&bgm);
    SetIceBreathLauncher(RecordBall);
    LaunchedBalls().clear();
    PaintCharacterSheets();
    Builder().SetHits(HitsWithFloors());
}

HobunFixture::~HobunFixture() {
    DestroyWorld();
    // Clears the hooks so the globals stop pointing at this fixture's bgm and launcher once it is
    // gone.
    SetIceBreathLauncher(nullptr);
    SetBgmEventSink(nullptr);
}

CHobun& HobunFixture::Start(const std::vector<std::string>& rows, bool live) {
    // Forgets the keys held at the end of a previous case, so the first held key on this stage
    // counts as pressed.
    heldBits_ = 0;
    SetKeys(0, 0);
    Build(AddStage(rows), live);
    EXPECT_NE(World().GetPlayer(), nullptr);
    return Hobun();
}

CHobun& HobunFixture::OnTheFloor(int width, bool live) {
    std::vector<std::string> rows(8, std::string(static_cast<size_t>(width), '.'));
    rows[0][0] = 'B';
    rows[6][10] = 'P';
    rows[7] = std::string(static_cast<size_t>(width), '#');
    return Start(rows, live);
}

void HobunFixture::Frame(std::initializer_list<int> held) {
    uint8_t bits = 0;
    // Key k maps to bit k - 1, so keys must be 1 to 8; the pressed bits are those held now but not
    // in the previous frame.
    for (const int key : held) bits |= static_cast<uint8_t>(1u << (key - 1));
    SetKeys(static_cast<uint8_t>(bits & ~heldBits_), bits);
    heldBits_ = bits;
    WorldFixture::Frame();
}

void HobunFixture::Frames(int count, std::initializer_list<int> held) {
    for (int i = 0; i < count; ++i) Frame(held);
}

std::pair<float, float> HobunFixture::Pos() {
    float x = 0.0f;
    float y = 0.0f;
    Hobun().GetPos(x, y);
    return {x, y};
}

} // namespace hobun_test
