#pragma once

// Background music is requested by tune number: 0 is silence, 1-15 are the
// slots that scenes and stages ask for and that BGM.dat assigns files to.
enum BgmTune : int {
    BGM_NONE,
    BGM_TITLE,
    BGM_GAMEHOBUN,
    BGM_GAMEBANANA,
    BGM_GAMENEEDLE,
    BGM_GAMEGEASPRIN,
    BGM_GAMEWIND,
    BGM_GAMEICE,
    BGM_GAMEFIRE,
    BGM_GAMEMRFRAME,
    BGM_GAMEELPITCHER,
    BGM_CLEAR,
    BGM_ENDING,
    BGM_MISS,
    BGM_GAMEOVER,
    BGM_EXPLAIN,
    BGM_TUNE_COUNT
};

struct BgmSlotInfo {
    const char* identifier; // as written in BGM.dat
    const char* text;       // as listed by the configuration tool
};

// The slot of a tune number; tune 0 and numbers out of range give empty texts.
const BgmSlotInfo& GetBgmSlotInfo(int tune);
// Tune number of the slot with this identifier or display text (exact
// match), 0 when there is none.
int FindBgmSlotByIdentifier(const char* identifier);
int FindBgmSlotByText(const char* text);
