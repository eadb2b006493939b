/*
 * Holds the soundfont choice, a file named by the settings and an ordered list of system
 * soundfonts, behind one mutex. FindSoundFont returns the first of them that opens for reading.
 */
#include "sound/SoundFont.h"

#include <fstream>
#include <mutex>

namespace {

struct SoundFontChoice {
    std::mutex lock;
    std::string file;
    // Debian's alternative first, so that a larger General MIDI soundfont the
    // player installs is the one heard.
    std::vector<std::string> system{"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
};

SoundFontChoice& Choice() {
    static SoundFontChoice choice;
    return choice;
}

bool IsReadable(const std::string& path) {
    // A path counts as readable when it opens in binary mode; an empty path never does, so an
    // empty setting falls through to the system list.
    return !path.empty() && std::ifstream(path, std::ios::binary).good();
}

} // namespace

void SetSoundFontFile(const std::string& path) {
    std::lock_guard<std::mutex> hold(Choice().lock);
    Choice().file = path;
}

std::string GetSoundFontFile() {
    std::lock_guard<std::mutex> hold(Choice().lock);
    return Choice().file;
}

std::vector<std::string> SetSystemSoundFonts(std::vector<std::string> paths) {
    std::lock_guard<std::mutex> hold(Choice().lock);
    // After the swap the argument holds the old list, which goes back to the caller by value.
    std::swap(Choice().system, paths);
    return paths;
}

std::string FindSoundFont() {
    std::lock_guard<std::mutex> hold(Choice().lock);
    if (IsReadable(Choice().file)) {
        return Choice().file;
    }
    for (const std::string& path : Choice().system) {
        if (IsReadable(path)) {
            return path;
        }
    }
    return {};
}
