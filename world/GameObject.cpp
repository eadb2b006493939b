/*
 * Bookkeeping shared by every world object: a serial from a file-wide counter, a slot in the
 * process-wide list, an optional class-list slot and an entry in the world's cell registry.
 * UpdateCell moves the registry entry only when the position's cell changes, and Kill and the
 * destructor take the object out of the last cell it was entered in.
 */
#include "world/GameObject.h"

#include "world/ClassList.h"
#include "world/World.h"
#include "world/WorldMath.h"

namespace {
int g_createdCount = 0;
} // namespace

int CGameObject::CreatedCount() { return g_createdCount; }

// Serials run 0, 1, 2 in creation order, and the object joins the process-wide list before any
// subclass constructor runs.
CGameObject::CGameObject() : serial_(g_createdCount++) { AllObjects().Add(this, allSlot_); }

CGameObject::~CGameObject() {
    if (objectClass_ >= 0) ClassList(objectClass_).Remove(classSlot_);
    if (CWorld* world = GetWorld()) world->RemoveFromCell(cellX_, cellY_, this);
    LeaveObjectList();
}

void CGameObject::JoinClassList(int objectClass) {
    if (objectClass_ >= 0) ClassList(objectClass_).Remove(classSlot_);
    objectClass_ = objectClass;
    ClassList(objectClass).Add(this, classSlot_);
}

void CGameObject::LeaveObjectList() {
    if (allSlot_ >= 0) AllObjects().Remove(allSlot_);
    allSlot_ = -1;
}

void CGameObject::GetCell(int& cx, int& cy) const {
    cx = ToCell(x);
    cy = ToCell(y);
}

void CGameObject::UpdateCell() {
    int cx = 0;
    int cy = 0;
    GetCell(cx, cy);
    if (cx == cellX_ && cy == cellY_) return;
    CWorld* world = GetWorld();
    if (world) world->RemoveFromCell(cellX_, cellY_, this);
    cellX_ = cx;
    cellY_ = cy;
    if (world) world->AddToCell(cx, cy, this);
}

void CGameObject::RegisterAt(int cx, int cy) {
    cellX_ = cx;
    cellY_ = cy;
    if (CWorld* world = GetWorld()) world->AddToCell(cx, cy, this);
}

void CGameObject::Kill() {
    if (CWorld* world = GetWorld()) world->RemoveFromCell(cellX_, cellY_, this);
    alive = 0;
}

void CGameObject::ComputeScreenPos(float dx, float dy) {
    screenX = TruncToInt(dx + x);
    screenY = TruncToInt(dy + y);
    if (CWorld* world = GetWorld()) world->ToScreen(screenX, screenY, fx, fy);
}
