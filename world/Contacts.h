#pragma once

class CGameObject;

// What a character learns from the objects it touches. Each object class
// that a character reads implements its interface; any other object of the
// queried type reads as the default (not frozen, not solid, size 0).

// Gear springs: a frozen one is a block to stand on instead of a spring.
class IFreezable {
public:
    virtual bool IsFrozen() const = 0;

protected:
    ~IFreezable() = default;
};

// Eel pitchers: their head carries characters only while grown or frozen.
class IPlatform {
public:
    virtual bool IsSolid() const = 0;

protected:
    ~IPlatform() = default;
};

// Ice breath balls: large ones freeze what they touch.
class ISized {
public:
    virtual int GetSize() const = 0;

protected:
    ~ISized() = default;
};

bool IsFrozenObject(const CGameObject& object);
bool IsSolidObject(const CGameObject& object);
int SizeOf(const CGameObject& object);

// Breathes one ice ball at map position (x, y) with velocity (vx, vy); the
// ball belongs to the world's lists. Returns the ball.
CGameObject* LaunchIceBreath(float x, float y, float vx, float vy);
using IceBreathLauncher = CGameObject* (*)(float x, float y, float vx, float vy);
// Replaces the launcher (tests record the balls); null restores the game's.
// Returns the previous one.
IceBreathLauncher SetIceBreathLauncher(IceBreathLauncher launcher);
