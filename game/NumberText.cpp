/*
 * Formats one number into printf-style text, cut at 127 bytes.
 */
#include "game/NumberText.h"

#include <cstdio>

std::string NumberText(const char* format, int32_t value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
