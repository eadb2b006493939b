#pragma once
#include "assets/compiler/IndexedCanvas.h"

// The character sheet: Hobun's frames 0–30 in rows 0 (front), 1 (left) and
// 2 (right) as 32 × 32 cells; row 3 holds the heat marks and the icons.
enum class CharacterLook { Plain, Sunglasses, Anko, OutlineOnly };

constexpr int kCharacterFrames = 31;
constexpr int kCharacterSheetWidth = 1024;

IndexedCanvas DrawCharacterSheet(CharacterLook look);
