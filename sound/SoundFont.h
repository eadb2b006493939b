#pragma once
#include <string>
#include <vector>

// Which soundfont the MIDI synthesiser loads. The settings file may name one
// of the player's own; otherwise the system's General MIDI soundfont serves.

// The file named by the settings; empty for the system's.
void SetSoundFontFile(const std::string& path);
std::string GetSoundFontFile();

// The system's General MIDI soundfonts in the order they are tried; returns
// the list before.
std::vector<std::string> SetSystemSoundFonts(std::vector<std::string> paths);

// The named file when it can be read, else the first readable system
// soundfont; empty when there is none.
std::string FindSoundFont();
