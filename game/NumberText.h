#pragma once
#include <cstdint>
#include <string>

// A menu or message text with one number in it, printf style.
std::string NumberText(const char* format, int32_t value);
