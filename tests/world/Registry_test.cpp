// The per-cell object registry and the object lists, on a small world.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "tests/world/WorldFixture.h"
#include "world/ClassList.h"

using namespace world_test;

namespace {

// Each test starts on an empty 10 by 7 stage built in the constructor. Probes are placed in
// pixels, and their cell is the pixel position divided by 32.
class RegistryTest : public ::testing::Test, public WorldFixture {
protected:
    RegistryTest() {
        AddStage({"..........", "..........", "..........", "..........", "..........", "..........",
                  ".........."});
        Build();
    }

    // QueryCells returns an array of object pointers ended by a null entry; the loop copies it up
    // to that null.
    std::vector<CGameObject*> Query(int x0, int y0, int x1, int y1, int type) {
        std::vector<CGameObject*> found;
        for (CGameObject* const* o = World().QueryCells(x0, y0, x1, y1, type); *o; ++o) found.push_back(*o);
        return found;
    }

    // Probes go into the test class list with the given type, and that type is what QueryCells
    // filters on.
    CProbe* Probe(float px, float py, int type = CGameObject::kTypeNeedle, std::string name = "probe") {
        return new CProbe(kClassTest, type, px, py, std::move(name));
    }
};

TEST_F(RegistryTest, ObjectLeftOfTheMapIsRegisteredInColumnZero) {
    // Registration clamps the cell: GetCell reports column -1 for x -5, yet the query of column 0
    // finds the probe. y 40 lies in row 1.
    CProbe* probe = Probe(-5.0f, 40.0f);
    probe->UpdateCell();
    int cx = 0;
    int cy = 0;
    probe->GetCell(cx, cy);
    EXPECT_EQ(cx, -1);
    EXPECT_EQ(cy, 1);
    EXPECT_EQ(Query(0, 1, 0, 1, CGameObject::kTypeNeedle), std::vector<CGameObject*>{probe});
}

TEST_F(RegistryTest, AddingTwiceKeepsOneEntryAndRemoveBridgesTheChain) {
    CProbe* a = Probe(40, 40, CGameObject::kTypeNeedle, "a");
    CProbe* b = Probe(40, 40, CGameObject::kTypeNeedle, "b");
    CProbe* c = Probe(40, 40, CGameObject::kTypeNeedle, "c");
    // a and b are added twice, but the cell keeps one entry per object, in first-added order.
    for (CProbe* p : {a, b, c, a, b}) World().AddToCell(1, 1, p);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), (std::vector<CGameObject*>{a, b, c}));
    // Removing b from the middle joins a to c; removing the head a then leaves c alone.
    World().RemoveFromCell(1, 1, b);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), (std::vector<CGameObject*>{a, c}));
    World().RemoveFromCell(1, 1, a);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), std::vector<CGameObject*>{c});
    // A null object is ignored by both remove and add.
    World().RemoveFromCell(1, 1, nullptr);
    World().AddToCell(1, 1, nullptr);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), std::vector<CGameObject*>{c});
}

TEST_F(RegistryTest, QueryWalksColumnsOuterRowsInnerAndFiltersByType) {
    CProbe* lowLeft = Probe(16, 80);   // cell (0, 2)
    CProbe* topRight = Probe(48, 16);  // cell (1, 0)
    CProbe* topLeft = Probe(16, 16);   // cell (0, 0)
    // This probe shares cell (0, 0) with topLeft, but its type is different.
    CProbe* other = Probe(20, 20, CGameObject::kTypeGearSpring);
    AllObjects().UpdateCellPass();
    // Column 0 is walked rows 0 to 2 first, giving topLeft then lowLeft, and column 1 then gives
    // topRight, whatever the creation order.
    EXPECT_EQ(Query(0, 0, 1, 2, CGameObject::kTypeNeedle), (std::vector<CGameObject*>{topLeft, lowLeft, topRight}));
    // Query bounds far outside the map are clamped to it.
    EXPECT_EQ(Query(-5, -5, 100, 100, CGameObject::kTypeGearSpring), std::vector<CGameObject*>{other});
    // Query bounds are not clamped the way positions are: a rectangle ending at column -1 returns
    // nothing, although column 0 holds needles.
    EXPECT_TRUE(Query(-9, 0, -1, 6, CGameObject::kTypeNeedle).empty()) << "wholly left of the map";
    EXPECT_TRUE(Query(3, 0, 2, 6, CGameObject::kTypeNeedle).empty()) << "empty rectangle";
}

TEST_F(RegistryTest, MovingReRegistersAndKillingUnregistersAtOnce) {
    CProbe* probe = Probe(16, 16);
    AllObjects().UpdateCellPass();
    // 200 / 32 = 6 and 100 / 32 = 3, so the second pass moves the entry to cell (6, 3).
    probe->SetPos(200, 100); // cell (6, 3)
    AllObjects().UpdateCellPass();
    EXPECT_TRUE(Query(0, 0, 0, 0, CGameObject::kTypeNeedle).empty());
    EXPECT_EQ(Query(6, 3, 6, 3, CGameObject::kTypeNeedle), std::vector<CGameObject*>{probe});
    int cx = 0;
    int cy = 0;
    probe->GetRegisteredCell(cx, cy);
    EXPECT_EQ(cx, 6);
    EXPECT_EQ(cy, 3);
    // Kill takes the probe out of its cell at once, with no pass in between.
    probe->Kill();
    EXPECT_FALSE(probe->IsAlive());
    EXPECT_TRUE(Query(0, 0, 9, 6, CGameObject::kTypeNeedle).empty());
}

// Objects of two kinds, and of a kind outside the tracked range, wander,
// die and are queried over a tall map; every answer must be what a walk of
// every cell's chain in order gives.
class RegistryModelTest : public ::testing::Test, public WorldFixture {};

TEST_F(RegistryModelTest, QueriesMatchAWalkOfEveryChain) {
    // A 12 by 200 map and seed 7, so every run repeats the same 3000 steps.
    constexpr int kWidth = 12, kHeight = 200;
    AddStage(std::vector<std::string>(kHeight, std::string(kWidth, '.')));
    CWorld& world = Build();
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // chains models each cell's list in order. It is clamped like the world's registration, a move
    // appends to the new cell's end only if the probe is absent, and a kill removes the probe.
    std::map<std::pair<int, int>, std::vector<CGameObject*>> chains; // as the world should hold them
    auto clamped = [&](int cx, int cy) { return std::pair{std::clamp(cx, 0, kWidth - 1), std::clamp(cy, 0, kHeight - 1)}; };
    auto leave = [&](CGameObject* o, int cx, int cy) { std::erase(chains[clamped(cx, cy)], o); };
    auto enter = [&](CGameObject* o, int cx, int cy) {
        auto& chain = chains[clamped(cx, cy)];
        if (std::find(chain.begin(), chain.end(), o) == chain.end()) chain.push_back(o);
    };
    const int kinds[] = {CGameObject::kTypeNeedle, CGameObject::kTypeFire, 40};
    std::vector<CProbe*> probes;
    for (int step = 0; step < 3000; ++step) {
        // Actions 0 and 1, or an empty probe list, create a probe of a random kind at (0, 0).
        // Actions 2 to 7 move a probe and 8 to 9 kill one. Picking a dead probe skips the step,
        // query included.
        const int action = pick(0, 9);
        if (action < 2 || probes.empty()) {
            probes.push_back(new CProbe(kClassTest, kinds[pick(0, 2)], 0, 0, "p"));
        } else if (action < 8) {
            CProbe* p = probes[static_cast<size_t>(pick(0, static_cast<int>(probes.size()) - 1))];
            if (!p->IsAlive()) continue;
            int oldX = 0, oldY = 0;
            p->GetRegisteredCell(oldX, oldY);
            // New positions reach 40 pixels past every edge, so clamping into the edge cells is
            // exercised.
            p->SetPos(static_cast<float>(pick(-40, kWidth * 32 + 40)), static_cast<float>(pick(-40, kHeight * 32 + 40)));
            int newX = 0, newY = 0;
            p->GetCell(newX, newY);
            p->UpdateCell();
            // The model entry moves only when the cell changes, so a probe that stays keeps its
            // place in its chain.
            if (newX != oldX || newY != oldY) {
                leave(p, oldX, oldY);
                enter(p, newX, newY);
            }
        } else {
            CProbe* p = probes[static_cast<size_t>(pick(0, static_cast<int>(probes.size()) - 1))];
            if (!p->IsAlive()) continue;
            int cx = 0, cy = 0;
            p->GetRegisteredCell(cx, cy);
            p->Kill();
            leave(p, cx, cy);
        }
        // Rectangles may start up to 3 cells before the map or one past it. With x1 = x0 - 1 or y1
        // = y0 - 1 they are empty.
        const int x0 = pick(-3, kWidth), x1 = x0 + pick(-1, 4), y0 = pick(-3, kHeight), y1 = y0 + pick(-1, 80);
        const int type = kinds[pick(0, 2)];
        std::vector<CGameObject*> expected;
        // The expected list walks columns outer and rows inner over the clamped rectangle, keeping
        // live objects of the asked type. QueryCells must match this order exactly.
        for (int cx = std::max(x0, 0); cx <= std::min(x1, kWidth - 1); ++cx)
            for (int cy = std::max(y0, 0); cy <= std::min(y1, kHeight - 1); ++cy)
                for (CGameObject* o : chains[{cx, cy}])
                    if (o->GetType() == type && o->IsAlive()) expected.push_back(o);
        std::vector<CGameObject*> found;
        for (CGameObject* const* o = world.QueryCells(x0, y0, x1, y1, type); *o; ++o) found.push_back(*o);
        ASSERT_EQ(found, expected) << "step " << step << " rows " << y0 << "-" << y1 << " type " << type;
    }
}

TEST_F(RegistryTest, DeadObjectLeftInAChainIsNeverReturned) {
    CProbe* dead = Probe(16, 16);
    CProbe* live = Probe(16, 16);
    // Both probes are put into cell (0, 0) directly, dead first.
    World().AddToCell(0, 0, dead);
    World().AddToCell(0, 0, live);
    // Dead without leaving the chain: only the query's alive test hides it.
    static_cast<CGameObject*>(dead)->Kill();
    // Adding the dead probe again ensures it sits in the chain, whatever Kill did to its entry.
    World().AddToCell(0, 0, dead);
    EXPECT_EQ(Query(0, 0, 0, 0, CGameObject::kTypeNeedle), std::vector<CGameObject*>{live});
}

TEST_F(RegistryTest, PurgeDeletesOnlyDeadObjectsAndKeepsListOrder) {
    bool deletedA = false;
    bool deletedB = false;
    bool deletedC = false;
    // Each probe reports its own deletion through its flag, and serials grow in creation order.
    auto* a = new CProbe(kClassNeedle, 3, 16, 16, "a", &deletedA);
    auto* b = new CProbe(kClassNeedle, 3, 16, 16, "b", &deletedB);
    auto* c = new CProbe(kClassNeedle, 3, 16, 16, "c", &deletedC);
    EXPECT_LT(a->GetSerial(), b->GetSerial());
    b->Kill();
    // PurgeDead deletes only b. The later MovePass shows the list keeps a before c, with the gap
    // closed.
    World().PurgeDead();
    EXPECT_FALSE(deletedA);
    EXPECT_TRUE(deletedB);
    EXPECT_FALSE(deletedC);
    CallLog().clear();
    ClassList(kClassNeedle).MovePass();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Move:a", "Move:c"}));
    (void)c;
    // DestroyWorld deletes the remaining objects and leaves the needle list empty.
    DestroyWorld();
    EXPECT_TRUE(deletedA && deletedC) << "the world deletes its objects";
    EXPECT_EQ(ClassList(kClassNeedle).LiveCount(), 0u);
}

TEST_F(RegistryTest, ObjectsMadeDuringAPassAreVisitedByIt) {
    // CSpawner makes one child probe in its first Move; the flag stops it from making another on
    // later passes.
    struct CSpawner : CProbe {
        using CProbe::CProbe;
        void Move() override {
            CProbe::Move();
            if (!spawned) new CProbe(kClassNeedle, 3, 0, 0, "child");
            spawned = true;
        }
        bool spawned = false;
    };
    new CSpawner(kClassNeedle, 3, 0, 0, "parent");
    CallLog().clear();
    // The child, created while the pass runs, is visited by that same pass right after its parent.
    ClassList(kClassNeedle).MovePass();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Move:parent", "Move:child"}));
}

} // namespace
