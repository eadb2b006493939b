#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/KeyInput.h"
#include "common/Settings.h"
#include "world/BgmEventSink.h"
#include "tests/world/WorldFixture.h"
#include "world/Contacts.h"
#include "world/Hobun.h"

// Stages for the player character are built from text rows with the world
// legend plus floors of other frictions:
//   'i' ice (friction 0.00)   'r' rough (1.00)   'k' sticky (0.02)
//   'x' ground with spikes
namespace hobun_test {

constexpr char kIceFloor = 'i';
constexpr char kRoughFloor = 'r';
constexpr char kStickyFloor = 'k';
constexpr char kSpikedGround = 'x';

// Colour of frame f, row r of the generated character sheet (ice: the ice
// power sheet).
uint32_t FrameColour(bool ice, int frame, int row);

struct BgmEvent {
    int event;
    double value;
};

// Keeps every event a character sends.
class RecordingBgm : public IBgmEventSink {
public:
    void OnBgmEvent(int event, double value) override { events.push_back({event, value}); }
    std::vector<BgmEvent> Of(int event) const;

    std::vector<BgmEvent> events;
};

struct LaunchedBall {
    float x, y, vx, vy;
};
std::vector<LaunchedBall>& LaunchedBalls();

// The state, with a blink (which the random source may start in any
// standing frame) read as standing.
int Posture(const CHobun& hobun);

// Stand-ins for the gimmicks a character reads.
class CSpringDouble : public world_test::CProbe, public IFreezable {
public:
    CSpringDouble(float px, float py, bool frozen);
    bool IsFrozen() const override { return frozen; }
    bool frozen;
};

class CPitcherDouble : public world_test::CProbe, public IPlatform {
public:
    CPitcherDouble(float px, float py, bool solid);
    bool IsSolid() const override { return solid; }
    bool solid;
};

class CBallDouble : public world_test::CProbe, public ISized {
public:
    CBallDouble(float px, float py, int size);
    int GetSize() const override { return size; }
    int size;
};

world_test::CProbe* MakeNeedle(float px, float py);
world_test::CProbe* MakeIce(float px, float py);
world_test::CProbe* MakeFire(float px, float py, bool burning = true);

// A world whose player start makes the real character, with its own
// settings, a recording music listener and recorded ice balls. Keys are
// scripted as the set held in each frame; a key is pressed in the first
// frame it is held.
class HobunFixture : public ::testing::Test, public world_test::WorldFixture {
protected:
    HobunFixture();
    ~HobunFixture() override;

    CHobun& Start(const std::vector<std::string>& rows, bool live = true);
    // Standing at cell (10, 6) of a field 8 rows high with a floor row:
    // centre (336, 210).
    CHobun& OnTheFloor(int width = 20, bool live = true);
    CHobun& Hobun() { return *static_cast<CHobun*>(World().GetPlayer()); }
    CSettings& Settings() { return settings_; }

    void Frame(std::initializer_list<int> held = {});
    void Frames(int count, std::initializer_list<int> held = {});
    float X() { return Pos().first; }
    float Y() { return Pos().second; }

    RecordingBgm bgm;

private:
    std::pair<float, float> Pos();

    CSettings settings_;
    uint8_t heldBits_ = 0;
};

} // namespace hobun_test
