/*
 * Reads and writes 16- and 32-bit unsigned values low byte first, in place or appended to a
 * vector, whatever the host's byte order. Callers must supply 2 or 4 bytes.
 */
#pragma once
#include <cstdint>
#include <vector>

// Unsigned little-endian integers as the file formats store them.
inline uint16_t ReadLe16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t ReadLe32(const uint8_t* bytes) {
    // The top byte is widened before its shift, because a byte promotes to int and 0x80 shifted
    // left by 24 would not fit; bytes 01 00 00 80 give 0x80000001.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Only the low 16 bits are stored: 0x12345 writes 45 23.
inline void WriteLe16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteLe32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void AppendLe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}
