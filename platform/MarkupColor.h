#pragma once
#include <cstdint>
#include <string_view>

// Reads a markup colour: "#rgb", "#rrggbb" or one of the web colour names
// (case-insensitive). On success stores 0x00BBGGRR and returns true.
bool ParseColor(std::string_view value, uint32_t* bgr);
