#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The held keys of a stage attempt, one byte per frame (bit id - 1 for the
// key ids 1-8, as replays store them), written as text runs: "R*40 RJ*2 -*10"
// holds RIGHT for 40 frames, RIGHT and JUMP for 2, nothing for 10. Letters:
// U L R D J A (attack) S (smile); "-" is no key.
namespace key_script {

constexpr uint8_t kUp = 1u << 1;
constexpr uint8_t kLeft = 1u << 2;
constexpr uint8_t kRight = 1u << 3;
constexpr uint8_t kDown = 1u << 4;
constexpr uint8_t kJump = 1u << 5;
constexpr uint8_t kAttack = 1u << 6;
constexpr uint8_t kSmile = 1u << 7;

// False with a message naming the bad run when the text is not a script.
bool Parse(std::string_view text, std::vector<uint8_t>& held, std::string& error);
std::string Format(const std::vector<uint8_t>& held);
// Pressed bits of frame i: held now and not in the frame before.
uint8_t Pressed(const std::vector<uint8_t>& held, size_t i);

} // namespace key_script
