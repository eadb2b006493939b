#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Texts the play and replay scenes show. Time always counts 40 frames per
// second, whatever the game tempo; the style is VIEWTIME & 3 (0 none,
// 1 frames, 2 seconds, 3 milliseconds).

// The play scene's clock for frame counter n; empty for style 0.
std::string PlayTimeText(int32_t viewTime, int32_t n);
// The replay scene's "current/total" clock; empty for style 0.
std::string ReplayTimeText(int32_t viewTime, int32_t current, int32_t total);
// "%03d/%03d" of bananas taken and placed.
std::string BananaText(int collected, int total);
// A stage title with each two-character backslash + "n" replaced.
std::string ReplaceLineMarks(std::string_view title, std::string_view replacement);
