#pragma once
#include <cstdint>
#include <string_view>

// Reads a markup colour: "#rgb", "#rrggbb" or one of the web colour names
// (case-insensitive). On success stores 0x00BBGGRR and returns true.
bool ParseColor(std::string_view value, uint32_t* bgr);

// Markup names and colours are read without regard to ASCII case.
inline char MarkupLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
