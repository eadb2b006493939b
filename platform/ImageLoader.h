#pragma once
#include <string>

class CSurface;

// Fills the surface from an image read through CDataFile (a file, an
// archive member or a registered memory block). Names ending in ".vra" (any
// case) are alpha images; everything else is told apart by its signature:
// BMP, GIF, JPEG, PNG.
//
// Alpha images: 0 loaded; 1 not readable or shorter than the header; 2 no
// usable size; 3 the body does not hold the pixels.
// Other images: 0 loaded; 1 not readable, unknown, truncated or corrupt;
// 2 no usable size (above 16384 on a side, or more than the data can hold);
// 3 the surface could not be created.
// On failure the surface is left empty.
int LoadImage(CSurface& surface, const std::string& name);
