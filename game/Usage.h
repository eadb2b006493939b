#pragma once

// What `hobunz --help` prints: every way to start the game.
extern const char* const kGameUsage;
// The --render-video part of it, also printed for a wrong render command.
extern const char* const kRenderVideoUsage;
