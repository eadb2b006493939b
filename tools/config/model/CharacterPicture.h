#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The character's standing picture, cut from the game's own sprite sheet for
// that CHARACTER value in the data folders: kSize × kSize pixels 0xAARRGGBB,
// the sheet's colour key made transparent. Empty when the sheet cannot be read.
struct CharacterPicture {
    static constexpr int kSize = 32;
    std::vector<uint32_t> pixels;
};

CharacterPicture LoadCharacterPicture(int32_t character);

// The picture with a dark line around it, for a light button: a figure drawn
// only in light colours (Mr Frame's outline) then reads as well as the others.
CharacterPicture OutlinedForButton(const CharacterPicture& picture);
