/*
 * A fixed table of slot identifiers and display texts, indexed by tune number and searched by
 * either column.
 */
#include "sound/BgmSlots.h"

#include <cstring>

namespace {

// Row 0 is the empty entry GetBgmSlotInfo falls back to; the rows follow the BgmTune order, so a
// row's index is its tune number.
constexpr BgmSlotInfo kSlots[BGM_TUNE_COUNT] = {
    {"", ""},
    {"TITLE", "タイトル"},
    {"GAMEHOBUN", "普通のステージ"},
    {"GAMEBANANA", "バナナが多いステージ"},
    {"GAMENEEDLE", "とげとげだらけのステージ"},
    {"GAMEGEASPRIN", "ギヤバネのステージ"},
    {"GAMEWIND", "風の強いステージ"},
    {"GAMEICE", "冷たいステージ"},
    {"GAMEFIRE", "熱いステージ"},
    {"GAMEMRFRAME", "偽者がいるステージ"},
    {"GAMEEELPITCHER", "ウナギカズラが密生するステージ"},
    {"CLEAR", "ステージクリア"},
    {"ENDING", "エンディング"},
    {"MISS", "ミス"},
    {"GAMEOVER", "ゲームオーバー"},
    {"EXPLAIN", "操作説明"},
};

template <typename Field>
int FindSlot(const char* wanted, Field field) {
    if (wanted == nullptr) {
        return BGM_NONE;
    }
    // The search starts at 1, so the empty row 0 never matches an empty string; a null or unknown
    // string gives BGM_NONE.
    for (int tune = BGM_TITLE; tune < BGM_TUNE_COUNT; ++tune) {
        if (std::strcmp(kSlots[tune].*field, wanted) == 0) {
            return tune;
        }
    }
    return BGM_NONE;
}

} // namespace

const BgmSlotInfo& GetBgmSlotInfo(int tune) { return kSlots[tune > 0 && tune < BGM_TUNE_COUNT ? tune : 0]; }

int FindBgmSlotByIdentifier(const char* identifier) { return FindSlot(identifier, &BgmSlotInfo::identifier); }

int FindBgmSlotByText(const char* text) { return FindSlot(text, &BgmSlotInfo::text); }
