#pragma once
#include <cstdint>

// Process-wide values shared by the main loop and the scenes.
struct GameFlags {
    uint8_t testPlay = 0;       // started by TEST; the title clears it
    uint8_t visibleHit = 0;     // TEST ... VISIBLEHIT
    int32_t stageNumber = 0;    // from TEST; the play scene keeps its stage here
    // Playbacks still to start while the video runs: RECORD sets 1, headless
    // video rendering the number of loops. The replay scene counts it down.
    int32_t videoRecording = 0;
    int32_t drawMethod = 0;     // DRAWMETHOD bits for the stage drawing
};

extern GameFlags g_gameFlags;
