#pragma once
#include <span>
#include <string>

// The music files the game plays from BGM.dat, by extension: MIDI through its
// synthesizer, the rest through its stream readers.
std::span<const char* const> PlayableMusicExtensions();

// The music chooser's filter, in the form of Qt's file dialogs: every
// playable file first, then MIDI, MP3 and all files.
std::string MusicFileFilter();
