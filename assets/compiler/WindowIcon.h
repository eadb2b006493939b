#pragma once
#include <string>
#include <vector>

#include "assets/compiler/IndexedCanvas.h"

// The window's icon: Hobun facing the viewer (front frame 0 of the
// character sheet), doubled to 64 x 64; index 0 stays the transparent key.
IndexedCanvas DrawWindowIcon();

// The menu icons of the three programs, each one 32 x 32 cell of the game's
// own art scaled to size x size by nearest pixel: Hobun for the game, a gear
// spring for the stage editor, an eel pitcher's head for the configuration
// tool.
struct AppIcon {
    std::string name; // the icon theme name, also the program's name
    IndexedCanvas (*drawSheet)();
    int cellX;
    int cellY;
};
const std::vector<AppIcon>& AppIcons();
IndexedCanvas DrawAppIcon(const AppIcon& icon, int size);
