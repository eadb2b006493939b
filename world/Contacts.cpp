/*
 * Answers a character's contact questions by casting an object to the matching interface, falling
 * back to not frozen, not solid or size 0. Ice-breath launches go through a replaceable function
 * pointer, which by default creates a CIceBreath.
 */
#include "world/Contacts.h"

#include "world/IceBreath.h"

namespace {

CGameObject* GameIceBreath(float x, float y, float vx, float vy) { return new CIceBreath(x, y, vx, vy); }

IceBreathLauncher g_launcher = GameIceBreath;

} // namespace

bool IsFrozenObject(const CGameObject& object) {
    const auto* freezable = dynamic_cast<const IFreezable*>(&object);
    return freezable != nullptr && freezable->IsFrozen();
}

bool IsSolidObject(const CGameObject& object) {
    const auto* platform = dynamic_cast<const IPlatform*>(&object);
    return platform != nullptr && platform->IsSolid();
}

int SizeOf(const CGameObject& object) {
    const auto* sized = dynamic_cast<const ISized*>(&object);
    return sized != nullptr ? sized->GetSize() : 0;
}

CGameObject* LaunchIceBreath(float x, float y, float vx, float vy) { return g_launcher(x, y, vx, vy); }

IceBreathLauncher SetIceBreathLauncher(IceBreathLauncher launcher) {
    const IceBreathLauncher previous = g_launcher;
    // Passing null reinstalls the game's launcher, so the pointer is never left null.
    g_launcher = launcher != nullptr ? launcher : GameIceBreath;
    return previous;
}
