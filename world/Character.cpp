#include "world/Character.h"

#include "game/GameMain.h"
#include "sound/BGMBase.h"
#include "world/WorldMath.h"

void CCharacter::GetCameraTarget(int& tx, int& ty) {
    tx = TruncToInt(x);
    ty = TruncToInt(y);
}

void CCharacter::SendBgmEvent(int event, float value) {
    if (CGameMain* game = GetGameMain()) game->GetBgm().OnEvent(event, value);
}
