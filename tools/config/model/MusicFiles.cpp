/*
 * Keeps the playable extensions in one table that both the extension list and the file dialog
 * filter are built from, so one edit updates both.
 */
#include "tools/config/model/MusicFiles.h"

namespace {

constexpr const char* kExtensions[] = {"mid", "mp3", "wav", "ogg", "opus", "flac", "aiff", "aif"};

} // namespace

std::span<const char* const> PlayableMusicExtensions() { return kExtensions; }

std::string MusicFileFilter()
{
    std::string patterns;
    for (const char* extension : kExtensions)
        patterns += std::string(patterns.empty() ? "" : " ") + "*." + extension;
    return "メディアファイル (" + patterns + ");;MIDIファイル (*.mid);;MP3ファイル (*.mp3);;全てのファイル (*)";
}
