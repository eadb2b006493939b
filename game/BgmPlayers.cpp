#include "game/BgmPlayers.h"

#include "sound/BGMBase.h"

// The default and user players join here with the music players; until then
// those modes find no player and the current one stays.
std::unique_ptr<CBGMBase> CreateBgmPlayer(int32_t mode) {
    if (mode == 0) {
        return std::make_unique<CBGMBase>();
    }
    return nullptr;
}
