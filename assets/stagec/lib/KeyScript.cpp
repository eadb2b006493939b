/*
 * Converts between per-frame held-key bytes and their run text. Parse splits the text on blanks
 * into "<keys>*<count>" runs and expands each one into count copies of a byte. Format folds equal
 * neighbouring bytes back into runs, and Pressed finds the bits newly pressed in a frame. Letters
 * and bits are paired by their index in two parallel arrays.
 */
#include "assets/stagec/lib/KeyScript.h"

#include <cctype>
#include <cstdlib>

namespace key_script {
namespace {

constexpr char kLetters[] = "ULRDJAS";
constexpr uint8_t kBits[] = {kUp, kLeft, kRight, kDown, kJump, kAttack, kSmile};
constexpr long kLongestRun = 1'000'000;

// Case-insensitive, and repeats are harmless ("rr" is R). "-" counts only on its own, so "-R"
// fails.
bool KeysFromText(std::string_view text, uint8_t& keys) {
    keys = 0;
    if (text == "-") return true;
    if (text.empty()) return false;
    for (char c : text) {
        bool known = false;
        for (size_t i = 0; i < sizeof kBits; ++i) {
            if (std::toupper(static_cast<unsigned char>(c)) == kLetters[i]) {
                keys |= kBits[i];
                known = true;
            }
        }
        if (!known) return false;
    }
    return true;
}

std::string KeysToText(uint8_t keys) {
    std::string text;
    for (size_t i = 0; i < sizeof kBits; ++i)
        if (keys & kBits[i]) text += kLetters[i];
    // Letters come out in ULRDJAS order whatever order they were written in.
    return text.empty() ? "-" : text;
}

} // namespace

bool Parse(std::string_view text, std::vector<uint8_t>& held, std::string& error) {
    held.clear();
    size_t at = 0;
    while (at < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string run(text.substr(at, end - at));
        at = end;
        const size_t star = run.find('*');
        uint8_t keys = 0;
        char* countEnd = nullptr;
        // The count must be plain digits that reach the end of the run, from 1 to kLongestRun. Any
        // bad run clears held, so a caller never sees part of a script.
        const long count = star == std::string::npos ? 0 : std::strtol(run.c_str() + star + 1, &countEnd, 10);
        if (star == std::string::npos || !KeysFromText(std::string_view(run).substr(0, star), keys) ||
            countEnd == run.c_str() + star + 1 || *countEnd != '\0' || count < 1 || count > kLongestRun) {
            error = "not a key run: \"" + run + "\"";
            held.clear();
            return false;
        }
        // "R*40" appends 40 bytes of kRight.
        held.insert(held.end(), static_cast<size_t>(count), keys);
    }
    return true;
}

std::string Format(const std::vector<uint8_t>& held) {
    std::string text;
    for (size_t i = 0; i < held.size();) {
        size_t end = i;
        while (end < held.size() && held[end] == held[i]) ++end;
        if (!text.empty()) text += ' ';
        // Parse followed by Format gives the runs back merged and in a fixed form: "R*40 R*2"
        // becomes "R*42".
        text += KeysToText(held[i]) + "*" + std::to_string(end - i);
        i = end;
    }
    return text;
}

uint8_t Pressed(const std::vector<uint8_t>& held, size_t i) {
    if (i >= held.size()) return 0;
    // Frame 0 is compared against no keys, and a frame past the end gives 0.
    const uint8_t before = i == 0 ? 0 : held[i - 1];
    return static_cast<uint8_t>(held[i] & ~before);
}

} // namespace key_script
