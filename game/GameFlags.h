#pragma once
#include <cstdint>

// Process-wide values shared by the main loop and the scenes.
struct GameFlags {
    uint8_t testPlay = 0;       // started by TEST; the title clears it
    uint8_t visibleHit = 0;     // TEST ... VISIBLEHIT
    int32_t stageNumber = 0;    // from TEST; the play scene keeps its stage here
    uint8_t videoRecording = 0; // RECORD; the replay scene reads and clears it
    int32_t drawMethod = 0;     // DRAWMETHOD bits for the stage drawing
};

extern GameFlags g_gameFlags;
