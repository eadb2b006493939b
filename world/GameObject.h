#pragma once
#include <cstdint>

class CSurface;
class CWorld;

// The base of everything that lives in a world. Positions are the object's
// centre in float map pixels; cells are 32 x 32.
//
// Life: created alive and unregistered; the first UpdateCell pass enters it
// in the cell registry; Kill unregisters it and marks it dead; it stays in
// its lists (skipped by every pass) until the world purges it.
class CGameObject {
public:
    // The kinds registry queries look for.
    enum Type : int {
        kTypeWind = 0,
        kTypeCharacter = 1,
        kTypeBanana = 2,
        kTypeNeedle = 3,
        kTypeGearSpring = 4,
        kTypeEelPitcher = 5,
        kTypeIceBreath = 6,
        kTypeIce = 7,
        kTypeFire = 8,
        kTypeStarBurst = 9,
    };

    CGameObject();
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // Virtual operations in their fixed order.
    // Re-registers the object when GetCell differs from the registered cell.
    virtual void UpdateCell();
    virtual void Interact() {}
    // floor(x / 32), floor(y / 32).
    virtual void GetCell(int& cx, int& cy) const;
    virtual void Animate() {}
    virtual void Draw(CSurface& target) { (void)target; }
    virtual void Move() {}
    // Unregisters the object and marks it dead.
    virtual void Kill();
    int GetType() const { return type_; }
    // Leaves its class list, the registry and the process-wide list.
    virtual ~CGameObject();

    // screen = trunc(d + position), then moved by the world's camera.
    void ComputeScreenPos(float dx, float dy);
    void GetPos(float& px, float& py) const { px = x; py = y; }
    void SetPos(float px, float py) { x = px; y = py; }
    bool IsAlive() const { return alive != 0; }
    int GetSerial() const { return serial_; }
    int GetScreenX() const { return screenX; }
    int GetScreenY() const { return screenY; }
    void GetRegisteredCell(int& cx, int& cy) const { cx = cellX_; cy = cellY_; }
    CSurface* GetSheet() const { return sheet; }

    // Objects ever created; serials are taken from it.
    static int CreatedCount();

protected:
    // Set once by the constructor, before the object is first registered:
    // the registry files objects by the type they were entered with.
    void SetType(int type) { type_ = type; }
    // Stores (cx, cy) as the registered cell and enters it there, for
    // objects that never move and so never re-register.
    void RegisterAt(int cx, int cy);
    // Enters the object in the list of its concrete class (ClassList.h).
    void JoinClassList(int objectClass);
    // Takes the object out of the process-wide list, so only its owner
    // drives it (Mr Frame's body).
    void LeaveObjectList();

    float x = 0.0f;
    float y = 0.0f;
    int screenX = 0;
    int screenY = 0;
    float fx = 1.0f;
    float fy = 1.0f;
    uint8_t alive = 1;
    CSurface* sheet = nullptr;

private:
    friend class CWorld;
    friend class CObjectList;

    int type_ = 0;
    int serial_ = 0;
    CGameObject* nextInCell_ = nullptr;
    int cellX_ = -1;
    int cellY_ = -1;
    // Where the object sits in its lists; -1 when not in one.
    int objectClass_ = -1;
    int classSlot_ = -1;
    int allSlot_ = -1;
};
