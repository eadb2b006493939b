#pragma once
#include "assets/compiler/IndexedCanvas.h"

// The character sheet (960 × 128): Hobun's frames in rows 0–2 as 32 × 32
// cells, the heat marks and the icons of row 3.
enum class CharacterLook { Plain, Sunglasses, Anko, OutlineOnly };

IndexedCanvas DrawCharacterSheet(CharacterLook look);
