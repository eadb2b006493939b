// The per-cell object registry and the object lists, on a small world.
#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"
#include "world/ClassList.h"

using namespace world_test;

namespace {

class RegistryTest : public ::testing::Test, public WorldFixture {
protected:
    RegistryTest() {
        AddStage({"..........", "..........", "..........", "..........", "..........", "..........",
                  ".........."});
        Build();
    }

    std::vector<CGameObject*> Query(int x0, int y0, int x1, int y1, int type) {
        std::vector<CGameObject*> found;
        for (CGameObject* const* o = World().QueryCells(x0, y0, x1, y1, type); *o; ++o) found.push_back(*o);
        return found;
    }

    CProbe* Probe(float px, float py, int type = CGameObject::kTypeNeedle, std::string name = "probe") {
        return new CProbe(kClassTest, type, px, py, std::move(name));
    }
};

TEST_F(RegistryTest, ObjectLeftOfTheMapIsRegisteredInColumnZero) {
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
    for (CProbe* p : {a, b, c, a, b}) World().AddToCell(1, 1, p);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), (std::vector<CGameObject*>{a, b, c}));
    World().RemoveFromCell(1, 1, b);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), (std::vector<CGameObject*>{a, c}));
    World().RemoveFromCell(1, 1, a);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), std::vector<CGameObject*>{c});
    World().RemoveFromCell(1, 1, nullptr);
    World().AddToCell(1, 1, nullptr);
    EXPECT_EQ(Query(1, 1, 1, 1, CGameObject::kTypeNeedle), std::vector<CGameObject*>{c});
}

TEST_F(RegistryTest, QueryWalksColumnsOuterRowsInnerAndFiltersByType) {
    CProbe* lowLeft = Probe(16, 80);   // cell (0, 2)
    CProbe* topRight = Probe(48, 16);  // cell (1, 0)
    CProbe* topLeft = Probe(16, 16);   // cell (0, 0)
    CProbe* other = Probe(20, 20, CGameObject::kTypeGearSpring);
    AllObjects().UpdateCellPass();
    EXPECT_EQ(Query(0, 0, 1, 2, CGameObject::kTypeNeedle), (std::vector<CGameObject*>{topLeft, lowLeft, topRight}));
    EXPECT_EQ(Query(-5, -5, 100, 100, CGameObject::kTypeGearSpring), std::vector<CGameObject*>{other});
    EXPECT_TRUE(Query(-9, 0, -1, 6, CGameObject::kTypeNeedle).empty()) << "wholly left of the map";
    EXPECT_TRUE(Query(3, 0, 2, 6, CGameObject::kTypeNeedle).empty()) << "empty rectangle";
}

TEST_F(RegistryTest, MovingReRegistersAndKillingUnregistersAtOnce) {
    CProbe* probe = Probe(16, 16);
    AllObjects().UpdateCellPass();
    probe->SetPos(200, 100); // cell (6, 3)
    AllObjects().UpdateCellPass();
    EXPECT_TRUE(Query(0, 0, 0, 0, CGameObject::kTypeNeedle).empty());
    EXPECT_EQ(Query(6, 3, 6, 3, CGameObject::kTypeNeedle), std::vector<CGameObject*>{probe});
    int cx = 0;
    int cy = 0;
    probe->GetRegisteredCell(cx, cy);
    EXPECT_EQ(cx, 6);
    EXPECT_EQ(cy, 3);
    probe->Kill();
    EXPECT_FALSE(probe->IsAlive());
    EXPECT_TRUE(Query(0, 0, 9, 6, CGameObject::kTypeNeedle).empty());
}

TEST_F(RegistryTest, DeadObjectLeftInAChainIsNeverReturned) {
    CProbe* dead = Probe(16, 16);
    CProbe* live = Probe(16, 16);
    World().AddToCell(0, 0, dead);
    World().AddToCell(0, 0, live);
    // Dead without leaving the chain: only the query's alive test hides it.
    static_cast<CGameObject*>(dead)->Kill();
    World().AddToCell(0, 0, dead);
    EXPECT_EQ(Query(0, 0, 0, 0, CGameObject::kTypeNeedle), std::vector<CGameObject*>{live});
}

TEST_F(RegistryTest, PurgeDeletesOnlyDeadObjectsAndKeepsListOrder) {
    bool deletedA = false;
    bool deletedB = false;
    bool deletedC = false;
    auto* a = new CProbe(kClassNeedle, 3, 16, 16, "a", &deletedA);
    auto* b = new CProbe(kClassNeedle, 3, 16, 16, "b", &deletedB);
    auto* c = new CProbe(kClassNeedle, 3, 16, 16, "c", &deletedC);
    EXPECT_LT(a->GetSerial(), b->GetSerial());
    b->Kill();
    World().PurgeDead();
    EXPECT_FALSE(deletedA);
    EXPECT_TRUE(deletedB);
    EXPECT_FALSE(deletedC);
    CallLog().clear();
    ClassList(kClassNeedle).MovePass();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Move:a", "Move:c"}));
    (void)c;
    DestroyWorld();
    EXPECT_TRUE(deletedA && deletedC) << "the world deletes its objects";
    EXPECT_EQ(ClassList(kClassNeedle).LiveCount(), 0u);
}

TEST_F(RegistryTest, ObjectsMadeDuringAPassAreVisitedByIt) {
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
    ClassList(kClassNeedle).MovePass();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Move:parent", "Move:child"}));
}

} // namespace
