#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Score.h"

namespace music {

// A Standard MIDI File of format 1: a conductor track with the tempo, the
// 4/4 metre and markers at the loop points, then one track per score track,
// each channel's setup at tick 0 of the first track that plays it. Every
// track ends at the tune's length, and a note that would stop exactly on a
// loop point or the end stops one tick early, so nothing sounds across it.
std::vector<uint8_t> WriteSmf(const Score& score, const std::string& title);

} // namespace music
