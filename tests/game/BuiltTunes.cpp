/*
 * Copies six MIDI tunes from the build's game folder into a test folder, each under the same
 * relative resource/ name.
 */
#include "tests/game/BuiltTunes.h"

#include <string>

void CopyBuiltTunes(TempDir& folder) {
    for (const char* tune : {"Reset", "Main", "Geasprin", "Clear", "Miss", "Explain"}) {
        const std::string name = std::string("resource/") + tune + ".mid";
        // The relative name is both the source path under HZ_BUILT_GAME_DIR and the destination
        // inside the folder.
        folder.Write(name, ReadWholeFile(std::string(HZ_BUILT_GAME_DIR) + "/" + name));
    }
}
