#pragma once
#include <cstdint>
#include <string>

// Plays a replay headless, as the replay scene would, and tells how it ends:
// for players who share replays and for checking that stored replays still
// clear their stages. Needs no window, sound or picture files.
struct ReplayVerdict {
    int stage = 0;
    int32_t frames = 0; // frames played
    int collected = 0;
    int total = 0;
    const char* result = "unfinished"; // "clear", "miss" or "unfinished"
    float x = 0.0f;                    // the player's position, map pixels
    float y = 0.0f;
    int state = -1;                    // the player's state; -1 without a player

    std::string ToJson() const;
};

// 0 played (the verdict is filled in); otherwise the replay's load result
// (the file cannot be read, or it holds no stage). At most frameLimit frames
// are played when it is above 0.
int VerifyReplay(const std::string& fileName, ReplayVerdict& verdict, int32_t frameLimit = 0);

// The command: the file name is the one argument (as given when it exists,
// else from the data folders). Prints the verdict as one
// line of JSON; exit status 0 played, 2 not playable, 1 a wrong command line.
int RunVerifyReplay(int argc, const char* const* argv);
