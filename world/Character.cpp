#include "world/Character.h"

#include "game/GameMain.h"
#include "sound/BGMBase.h"
#include "world/WorldMath.h"

namespace {
CBGMBase* g_listener = nullptr;
} // namespace

void CCharacter::GetCameraTarget(int& tx, int& ty) {
    tx = TruncToInt(x);
    ty = TruncToInt(y);
}

void CCharacter::SetBgmListener(CBGMBase* listener) { g_listener = listener; }

void CCharacter::SendBgmEvent(int event, float value) {
    if (g_listener != nullptr) return g_listener->OnEvent(event, value);
    if (CGameMain* game = GetGameMain()) game->GetBgm().OnEvent(event, value);
}
