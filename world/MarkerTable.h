#pragma once
#include <cstdint>

class CGameObject;
class CCharacter;

// What the world's object pass does with a layer-1 marker (240-255): the
// object it creates at the marker's cell and the theme weight it counts.
struct MarkerEntry {
    int themeSlot;  // -1 for none
    int themeWeight;
    // Creates the object at cell (x, y), or null (no object for this
    // marker, or its class is not part of the game yet).
    CGameObject* (*create)(int x, int y);
};

constexpr int kFirstMarker = 240;
constexpr int kMarkerPlayerStart = 240;
constexpr int kMarkerBanana = 241;
constexpr int kMarkerWindStopper = 245;
constexpr int kMarkerWindLeft = 246;
constexpr int kMarkerWindRight = 247;

const MarkerEntry& GetMarkerEntry(int marker);

// The object showing a wind strip of length cells from cell (x0, y0) with
// wind value v; a strip too short or too weak for a dot gets a dead one.
CGameObject* CreateWind(int x0, int y0, int length, float v);

// The player for a start cell: CBalloonHobun when GRAVITY is 3, else CHobun.
using PlayerFactory = CCharacter* (*)(int x, int y);
CCharacter* CreatePlayer(int x, int y);
// Replaces the player factory (tests put their own character in); null
// restores the game's. Returns the previous one.
PlayerFactory SetPlayerFactory(PlayerFactory factory);
