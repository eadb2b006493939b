#include "assets/compiler/InterfaceSheets.h"

IndexedCanvas DrawNaviBar() {
    // Light shades so the dark labels stay legible; index 0 is used only at
    // the top-left corner, which the loader takes as the key.
    IndexedCanvas canvas(320, 16, {{255, 0, 255}, {120, 96, 70}, {250, 240, 214}, {236, 222, 190}, {214, 196, 160}});
    canvas.FillRect(0, 0, 320, 16, 2);
    canvas.FillRect(0, 8, 320, 6, 3);
    canvas.FillRect(0, 14, 320, 2, 4);
    canvas.FillRect(0, 0, 320, 1, 1);
    for (int x = 4; x < 320; x += 8) canvas.Set(x, 4, 3);
    canvas.Set(0, 0, 0);  // the key is taken from the top-left pixel
    return canvas;
}
