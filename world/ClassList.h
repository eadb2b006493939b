#pragma once
#include <cstddef>
#include <vector>

class CGameObject;
class CSurface;

// Every concrete object class keeps a process-wide list of its instances.
// A new class adds its id here and calls JoinClassList(id) in its
// constructor; the world walks the lists by id in its fixed pass order.
enum ObjectClass : int {
    kClassHobun,
    kClassBalloonHobun,
    kClassBanana,
    kClassStarBurst,
    kClassNeedle,
    kClassGearSpring,
    kClassEelPitcher,
    kClassWind,
    kClassIce,
    kClassFire,
    kClassIceBreath,
    kClassMrFrame,
    kClassTest, // objects of the world tests
    kClassCount,
};

// Objects in creation order. Removal leaves a hole so that a pass in
// progress keeps its place; holes are squeezed out by Compact, which only
// the purge calls. Objects created during a pass join its end and are
// visited by it.
class CObjectList {
public:
    void Add(CGameObject* object, int& slot);
    void Remove(int slot);
    void Compact();

    // The passes; each visits only alive objects.
    void MovePass();
    void InteractPass();
    void AnimatePass();
    void DrawPass(CSurface& target);
    void UpdateCellPass();
    void KillAll();

    // Walks the slots, holes included (null), in order.
    size_t Size() const { return items_.size(); }
    CGameObject* At(size_t i) const { return items_[i]; }
    size_t LiveCount() const { return items_.size() - holes_; }

private:
    template <class Visit>
    void ForEachAlive(Visit&& visit);
    void SetSlot(CGameObject* object, int slot);

    std::vector<CGameObject*> items_;
    size_t holes_ = 0;
    bool isAllList_ = false;
    friend CObjectList& AllObjects();
};

CObjectList& ClassList(int objectClass);
// Every object ever created and not yet deleted (Mr Frame's body excepted).
CObjectList& AllObjects();
// Deletes every dead object of the process-wide list and squeezes all lists.
void PurgeDeadObjects();
