#include "world/MarkerTable.h"

#include <algorithm>
#include <iterator>

#include "common/Settings.h"
#include "world/BalloonHobun.h"
#include "world/Banana.h"
#include "world/Character.h"
#include "world/Fire.h"
#include "world/Ice.h"
#include "world/MrFrame.h"
#include "world/Wind.h"
#include "world/EelPitcher.h"
#include "world/GearSpring.h"
#include "world/Hobun.h"
#include "world/Needle.h"

namespace {

template <class T>
CGameObject* Make(int x, int y) {
    return new T(x, y);
}

// Classes whose markers also pick a kind or a facing.
template <class T, int variant>
CGameObject* MakeVariant(int x, int y) {
    return new T(x, y, variant);
}

CGameObject* MakePlayer(int x, int y) { return CreatePlayer(x, y); }

// Theme slots are the stage tunes: 2 player, 3 bananas, 4 needles, 5 gear
// springs, 6 wind, 7 ice, 8 fire, 9 Mr Frame, 10 eel pitchers. A class that
// joins the game puts its constructor in place of the null.
constexpr MarkerEntry kMarkers[] = {
    {2, 99, MakePlayer},      // 240 player start
    {3, 1, Make<CBanana>},    // 241 banana
    {4, 4, MakeVariant<CNeedle, 0>},      // 242 needle, kind 0
    {5, 10, MakeVariant<CGearSpring, 1>}, // 243 gear spring facing left
    {5, 10, MakeVariant<CGearSpring, 2>}, // 244 gear spring facing right
    {-1, 0, nullptr},         // 245 wind stopper
    {6, 1, nullptr},          // 246 wind source blowing left
    {6, 1, nullptr},          // 247 wind source blowing right
    {9, 40, Make<CMrFrame>},  // 248 Mr Frame
    {10, 5, Make<CEelPitcher>},          // 249 eel pitcher
    {7, 8, Make<CIce>},       // 250 ice
    {8, 8, Make<CFire>},      // 251 fire
    {4, 4, MakeVariant<CNeedle, 1>},      // 252 needle, kind 1
    {4, 4, MakeVariant<CNeedle, 2>},      // 253 needle, kind 2
    {4, 4, MakeVariant<CNeedle, 3>},      // 254 needle, kind 3
    {-1, 0, nullptr},         // 255 nothing
};
static_assert(std::size(kMarkers) == 16);

// GRAVITY 3 is the game without gravity: the player floats.
CCharacter* GamePlayer(int x, int y) {
    const CSettings* settings = GetSettings();
    if (settings != nullptr && settings->GRAVITY == 3) return new CBalloonHobun(x, y);
    return new CHobun(x, y);
}

PlayerFactory g_playerFactory = GamePlayer;

} // namespace

const MarkerEntry& GetMarkerEntry(int marker) {
    return kMarkers[std::clamp(marker, kFirstMarker, 255) - kFirstMarker];
}

CGameObject* CreateWind(int x0, int y0, int length, float v) { return new CWind(x0, y0, length, v); }

CCharacter* CreatePlayer(int x, int y) { return g_playerFactory(x, y); }

PlayerFactory SetPlayerFactory(PlayerFactory factory) {
    const PlayerFactory previous = g_playerFactory;
    g_playerFactory = factory != nullptr ? factory : GamePlayer;
    return previous;
}
