#include "world/MarkerTable.h"

#include <algorithm>
#include <iterator>

#include "world/Banana.h"
#include "world/Character.h"

namespace {

template <class T>
CGameObject* Make(int x, int y) {
    return new T(x, y);
}

CGameObject* MakePlayer(int x, int y) { return CreatePlayer(x, y); }

// Theme slots are the stage tunes: 2 player, 3 bananas, 4 needles, 5 gear
// springs, 6 wind, 7 ice, 8 fire, 9 Mr Frame, 10 eel pitchers. A class that
// joins the game puts its constructor in place of the null.
constexpr MarkerEntry kMarkers[] = {
    {2, 99, MakePlayer},      // 240 player start
    {3, 1, Make<CBanana>},    // 241 banana
    {4, 4, nullptr},          // 242 needle, kind 0
    {5, 10, nullptr},         // 243 gear spring facing left
    {5, 10, nullptr},         // 244 gear spring facing right
    {-1, 0, nullptr},         // 245 wind stopper
    {6, 1, nullptr},          // 246 wind source blowing left
    {6, 1, nullptr},          // 247 wind source blowing right
    {9, 40, nullptr},         // 248 Mr Frame
    {10, 5, nullptr},         // 249 eel pitcher
    {7, 8, nullptr},          // 250 ice
    {8, 8, nullptr},          // 251 fire
    {4, 4, nullptr},          // 252 needle, kind 1
    {4, 4, nullptr},          // 253 needle, kind 2
    {4, 4, nullptr},          // 254 needle, kind 3
    {-1, 0, nullptr},         // 255 nothing
};
static_assert(std::size(kMarkers) == 16);

// The player kinds plug in here once they exist.
CCharacter* GamePlayer(int, int) { return nullptr; }

PlayerFactory g_playerFactory = GamePlayer;

} // namespace

const MarkerEntry& GetMarkerEntry(int marker) {
    return kMarkers[std::clamp(marker, kFirstMarker, 255) - kFirstMarker];
}

CGameObject* CreateWind(int, int, int, float) { return nullptr; }

CCharacter* CreatePlayer(int x, int y) { return g_playerFactory(x, y); }

PlayerFactory SetPlayerFactory(PlayerFactory factory) {
    const PlayerFactory previous = g_playerFactory;
    g_playerFactory = factory != nullptr ? factory : GamePlayer;
    return previous;
}
