/*
 * Keeps object lists in which a removal leaves a null hole, so a pass that walks by index keeps
 * its place through removals. Compact squeezes the holes out and rewrites each object's stored
 * slot, either for the all-objects list or for its class list. PurgeDeadObjects deletes dead
 * objects through the all-objects list and then compacts every list.
 */
#include "world/ClassList.h"

#include <algorithm>

#include "world/GameObject.h"

void CObjectList::Add(CGameObject* object, int& slot) {
    // The returned slot is the object's index, and it stays valid until the next Compact.
    slot = static_cast<int>(items_.size());
    items_.push_back(object);
}

void CObjectList::Remove(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= items_.size() || items_[slot] == nullptr) return;
    items_[slot] = nullptr;
    ++holes_;
    // When every slot is a hole, the vector is emptied at once, and new objects start again from
    // slot 0.
    if (holes_ == items_.size()) {
        items_.clear();
        holes_ = 0;
    }
}

void CObjectList::SetSlot(CGameObject* object, int slot) {
    (isAllList_ ? object->allSlot_ : object->classSlot_) = slot;
}

void CObjectList::Compact() {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (CGameObject* object : items_) {
        if (object == nullptr) continue;
        SetSlot(object, static_cast<int>(kept));
        items_[kept++] = object;
    }
    items_.resize(kept);
    holes_ = 0;
}

// By index: a visit may append to this very list.
template <class Visit>
void CObjectList::ForEachAlive(Visit&& visit) {
    for (size_t i = 0; i < items_.size(); ++i) {
        CGameObject* object = items_[i];
        if (object != nullptr && object->IsAlive()) visit(*object);
    }
}

void CObjectList::MovePass() {
    ForEachAlive([](CGameObject& o) { o.Move(); });
}

void CObjectList::InteractPass() {
    ForEachAlive([](CGameObject& o) { o.Interact(); });
}

void CObjectList::AnimatePass() {
    ForEachAlive([](CGameObject& o) { o.Animate(); });
}

void CObjectList::DrawPass(CSurface& target) {
    ForEachAlive([&target](CGameObject& o) { o.Draw(target); });
}

void CObjectList::UpdateCellPass() {
    ForEachAlive([](CGameObject& o) { o.UpdateCell(); });
}

void CObjectList::KillAll() {
    ForEachAlive([](CGameObject& o) { o.Kill(); });
}

CObjectList& ClassList(int objectClass) {
    static CObjectList lists[kClassCount];
    // An out-of-range class id clamps to the nearest list; -1, for example, uses list 0.
    return lists[std::clamp(objectClass, 0, kClassCount - 1)];
}

CObjectList& AllObjects() {
    // The flag is set once, on first use, so Compact of this list writes allSlot_ rather than
    // classSlot_.
    static CObjectList& all = [] () -> CObjectList& {
        static CObjectList list;
        list.isAllList_ = true;
        return list;
    }();
    return all;
}

void PurgeDeadObjects() {
    CObjectList& all = AllObjects();
    for (size_t i = 0; i < all.Size(); ++i) {
        CGameObject* object = all.At(i);
        if (object != nullptr && !object->IsAlive()) delete object;
    }
    all.Compact();
    for (int c = 0; c < kClassCount; ++c) ClassList(c).Compact();
}
