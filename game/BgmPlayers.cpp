/*
 * Maps a BGM mode number to a new player of the matching class; the caller must still call Init
 * and handle null.
 */
#include "game/BgmPlayers.h"

#include "sound/BGMBase.h"
#include "sound/BGMDefault.h"
#include "sound/BGMUser.h"

std::unique_ptr<CBGMBase> CreateBgmPlayer(int32_t mode) {
    switch (mode) {
    case 0:
        return std::make_unique<CBGMBase>();
    case 1:
        return std::make_unique<CBGMDefault>();
    case 2:
        return std::make_unique<CBGMUser>();
    default:
        return nullptr;
    }
}
