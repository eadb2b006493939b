/*
 * Builds three lookup tables at compile time for translating physical keys: HID usage to Windows
 * virtual-key codes, the set of codes that any key gives, and Linux input-event codes to HID
 * usage. BuildCodeTable fills kCodes, and BuildAssignableTable then scans kCodes, so kCodes must
 * be defined before kAssignable. BuildEvdevTable depends on neither. Each exported function only
 * range-checks its argument and indexes a table, so anything out of range or any slot never filled
 * gives 0 (or 0/0).
 */
#include "platform/PhysicalKeys.h"

#include <array>
#include <initializer_list>

namespace {

// HID usages (keyboard page) of the keys that have a code.
enum Usage : int {
    // An enumerator without a value continues from the one before, so kEscape is 41, kCapsLock 57
    // and kF1 58. An explicit value restarts the count where the usage numbering skips: kF13 = 104
    // makes kExecute, right after F24 (115), come out at 116.
    kA = 4, k1 = 30, k0 = 39, kReturn = 40, kEscape, kBackspace, kTab, kSpace, kMinus, kEquals, kLeftBracket,
    kRightBracket, kBackslash, kNonUsHash, kSemicolon, kApostrophe, kGrave, kComma, kPeriod, kSlash, kCapsLock,
    kF1, kPrintScreen = 70, kScrollLock, kPause, kInsert, kHome, kPageUp, kDelete, kEnd, kPageDown, kRight, kLeft,
    kDown, kUp, kNumLock, kKpDivide, kKpMultiply, kKpMinus, kKpPlus, kKpEnter, kKp1, kKp0 = 98, kKpPeriod,
    kNonUsBackslash, kApplication, kF13 = 104, kExecute = 116, kHelp, kMenu, kSelect, kKpComma = 133,
    kInternational1 = 135, kInternational2, kInternational3, kInternational4, kInternational5, kClear = 156, kReturn2 = 158, kKpClear = 216, kKpDecimal = 220, kLeftControl = 224,
    kLeftShift, kLeftAlt, kLeftGui, kRightControl, kRightShift, kRightAlt, kRightGui
};

// The side-less codes stored as generic for the left and right Shift, Control and Alt keys.
constexpr uint8_t kShift = 16, kControl = 17, kAlt = 18;

constexpr std::array<VirtualKeyCodes, kKeyUsageCount> BuildCodeTable()
{
    std::array<VirtualKeyCodes, kKeyUsageCount> table{};
    // Every code given here fits in a byte, so the cast loses nothing. A generic of 0 means the
    // key belongs to no left/right pair. Usages never passed to set, such as kInternational2, keep
    // the zeroed 0/0 entry.
    auto set = [&table](int usage, int code, uint8_t generic = 0) {
        table[usage] = {static_cast<uint8_t>(code), generic};
    };
    // Letters and digits take their ASCII capitals and digit characters as codes: usage kA + 2 (6)
    // gets 'C'. Digit 0 follows 9 in usage order, so it needs its own line.
    for (int i = 0; i < 26; ++i)
        set(kA + i, 'A' + i);
    for (int i = 0; i < 9; ++i)
        set(k1 + i, '1' + i);
    set(k0, '0');
    // Both function-key blocks are contiguous in usage and in code. For example, i = 3 maps usage
    // 61 to 115 and usage 107 to 127.
    for (int i = 0; i < 12; ++i) {
        set(kF1 + i, 112 + i);
        set(kF13 + i, 124 + i);
    }
    // Keypad 1-9 are usages 89-97 and keypad 0 is 98, but in code order 0 (96) comes before 1
    // (97).
    for (int i = 0; i < 9; ++i)
        set(kKp1 + i, 97 + i);
    set(kKp0, 96);

    set(kBackspace, 8);
    set(kTab, 9);
    set(kClear, 12);
    set(kKpClear, 12);
    set(kReturn, 13);
    set(kReturn2, 13);
    set(kKpEnter, 13);
    set(kPause, 19);
    set(kCapsLock, 20);
    set(kEscape, 27);
    set(kSpace, 32);
    set(kPageUp, 33);
    set(kPageDown, 34);
    set(kEnd, 35);
    set(kHome, 36);
    set(kLeft, 37);
    set(kUp, 38);
    set(kRight, 39);
    set(kDown, 40);
    set(kSelect, 41);
    set(kExecute, 43);
    set(kPrintScreen, 44);
    set(kInsert, 45);
    set(kDelete, 46);
    set(kHelp, 47);
    set(kLeftGui, 91);
    set(kRightGui, 92);
    set(kApplication, 93);
    set(kMenu, 93);
    set(kKpMultiply, 106);
    set(kKpPlus, 107);
    set(kKpComma, 108);
    set(kKpMinus, 109);
    set(kKpPeriod, 110);
    set(kKpDecimal, 110);
    set(kKpDivide, 111);
    set(kNumLock, 144);
    set(kScrollLock, 145);

    set(kLeftShift, 160, kShift);
    set(kRightShift, 161, kShift);
    set(kLeftControl, 162, kControl);
    set(kRightControl, 163, kControl);
    set(kLeftAlt, 164, kAlt);
    set(kRightAlt, 165, kAlt);

    // Punctuation: the codes Windows gives these positions on a US layout;
    // the extra keys of a Japanese keyboard as Windows names them there.
    set(kSemicolon, 0xBA);
    set(kEquals, 0xBB);
    set(kComma, 0xBC);
    set(kMinus, 0xBD);
    set(kPeriod, 0xBE);
    set(kSlash, 0xBF);
    set(kGrave, 0xC0);
    set(kLeftBracket, 0xDB);
    set(kBackslash, 0xDC);
    set(kNonUsHash, 0xDC);
    set(kRightBracket, 0xDD);
    set(kApostrophe, 0xDE);
    set(kNonUsBackslash, 0xE2);
    set(kInternational1, 0xE2); // ろ
    set(kInternational3, 0xDC); // ￥
    set(kInternational4, 0x1C); // 変換
    set(kInternational5, 0x1D); // 無変換
    // Several usages share one code: both Return keys and keypad Enter give 13, and kNonUsHash,
    // kBackslash and kInternational3 all give 0xDC. A code therefore does not identify a single
    // key.
    return table;
}

constexpr std::array<VirtualKeyCodes, kKeyUsageCount> kCodes = BuildCodeTable();

constexpr std::array<bool, 256> BuildAssignableTable()
{
    std::array<bool, 256> table{};
    // Marks every specific and generic code of every usage. This includes the 0 of each unfilled
    // slot and of each key without a generic code.
    for (const VirtualKeyCodes& codes : kCodes) {
        table[codes.specific] = true;
        table[codes.generic] = true;
    }
    // The empty entries above marked index 0; clearing it keeps 0, the "no code" value, from
    // counting as assignable.
    table[0] = false;
    return table;
}

constexpr std::array<bool, 256> kAssignable = BuildAssignableTable();

constexpr int kEvdevCount = 256;

// Linux input-event key codes in their numeric order, as the kernel's
// input-event-codes header lists them.
constexpr std::array<int, kEvdevCount> BuildEvdevTable()
{
    // The table is zero-initialised, so any evdev code that no run below covers maps to usage 0.
    std::array<int, kEvdevCount> table{};
    // Stores the usages at consecutive codes starting at firstCode: run(86, ...) puts
    // kNonUsBackslash at 86, F11 at 87, F12 at 88 and kInternational1 at 89.
    auto run = [&table](int firstCode, std::initializer_list<int> usages) {
        for (const int usage : usages)
            table[firstCode++] = usage;
    };
    // Letter usages named for use in the runs below, which follow keyboard rows rather than the
    // alphabet: q is kA + 16, that is 20.
    constexpr int q = kA + 'Q' - 'A', w = kA + 'W' - 'A', e = kA + 'E' - 'A', r = kA + 'R' - 'A',
                  t = kA + 'T' - 'A', y = kA + 'Y' - 'A', u = kA + 'U' - 'A', i = kA + 'I' - 'A',
                  o = kA + 'O' - 'A', p = kA + 'P' - 'A', a = kA, s = kA + 'S' - 'A', d = kA + 'D' - 'A',
                  f = kA + 'F' - 'A', g = kA + 'G' - 'A', h = kA + 'H' - 'A', j = kA + 'J' - 'A',
                  k = kA + 'K' - 'A', l = kA + 'L' - 'A', z = kA + 'Z' - 'A', x = kA + 'X' - 'A',
                  c = kA + 'C' - 'A', v = kA + 'V' - 'A', b = kA + 'B' - 'A', n = kA + 'N' - 'A',
                  m = kA + 'M' - 'A';
    // Covers codes 1 through 58 and ends with kCapsLock, so the next run starts at 59. Adding or
    // removing an entry here shifts every later key of this run.
    run(1, {kEscape, k1, k1 + 1, k1 + 2, k1 + 3, k1 + 4, k1 + 5, k1 + 6, k1 + 7, k1 + 8, k0, kMinus, kEquals,
            kBackspace, kTab, q, w, e, r, t, y, u, i, o, p, kLeftBracket, kRightBracket, kReturn, kLeftControl,
            a, s, d, f, g, h, j, k, l, kSemicolon, kApostrophe, kGrave, kLeftShift, kBackslash, z, x, c, v, b, n,
            m, kComma, kPeriod, kSlash, kRightShift, kKpMultiply, kLeftAlt, kSpace, kCapsLock});
    // Keypad digits are listed by rows from the top (7 8 9, 4 5 6, 1 2 3, 0) to follow the code
    // order, so kKp1 + 6 lands on code 71.
    run(59, {kF1, kF1 + 1, kF1 + 2, kF1 + 3, kF1 + 4, kF1 + 5, kF1 + 6, kF1 + 7, kF1 + 8, kF1 + 9, kNumLock,
             kScrollLock, kKp1 + 6, kKp1 + 7, kKp1 + 8, kKpMinus, kKp1 + 3, kKp1 + 4, kKp1 + 5, kKpPlus, kKp1,
             kKp1 + 1, kKp1 + 2, kKp0, kKpPeriod});
    run(86, {kNonUsBackslash, kF1 + 10, kF1 + 11, kInternational1});
    run(92, {kInternational4, kInternational2, kInternational5});
    run(96, {kKpEnter, kRightControl, kKpDivide, kPrintScreen, kRightAlt});
    run(102, {kHome, kUp, kPageUp, kLeft, kRight, kEnd, kDown, kPageDown, kInsert, kDelete});
    run(119, {kPause});
    run(121, {kKpComma});
    run(124, {kInternational3, kLeftGui, kRightGui, kApplication});
    run(138, {kHelp, kMenu});
    // Codes 183-194 take F13 through F24.
    for (int fn = 0; fn < 12; ++fn)
        table[183 + fn] = kF13 + fn;
    return table;
}

constexpr std::array<int, kEvdevCount> kEvdevUsages = BuildEvdevTable();

} // namespace

VirtualKeyCodes VirtualKeysOfUsage(int usage)
{
    if (usage < 0 || usage >= kKeyUsageCount)
        return {};
    return kCodes[usage];
}

bool IsAssignableVirtualKey(int code)
{
    // The lower bound rejects negative codes before they index the table, and it excludes 0 as
    // well.
    return code > 0 && code < static_cast<int>(kAssignable.size()) && kAssignable[code];
}

int UsageOfEvdevCode(int evdevCode)
{
    if (evdevCode < 0 || evdevCode >= kEvdevCount)
        return 0;
    return kEvdevUsages[evdevCode];
}

// Keycodes below 8 turn negative and so map to 0; keycode 9 becomes evdev code 1, which is kEscape
// (41).
int UsageOfX11Keycode(int x11Keycode) { return UsageOfEvdevCode(x11Keycode - 8); }
