#pragma once
#include <cstdint>
#include <memory>

class CBGMBase;

// A new, not yet initialised player for a BGM mode: 0 the silent player,
// 1 the default tunes, 2 the user's list; null for a mode without one.
std::unique_ptr<CBGMBase> CreateBgmPlayer(int32_t mode);
