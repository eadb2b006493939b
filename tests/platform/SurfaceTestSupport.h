/*
 * Turns small pixel lists into CSurface objects and reads them back, so a test can compare whole
 * pictures with one EXPECT_EQ. None of these helpers checks bounds, so coordinates and sizes must
 * fit the surface.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Surface.h"

// Small surfaces written and read as plain pixel lists, rows top-down.
using PixelRows = std::vector<std::vector<uint32_t>>;

// No colour key is set, so the surface keeps its default key.
inline CSurface MakeSurface(int width, int height, uint32_t fill)
{
    CSurface s;
    s.CreateSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Row(y)[x] = fill;
    return s;
}

inline CSurface MakeSurface(const PixelRows& rows)
{
    CSurface s;
    // The width comes from the first row, so rows must be non-empty and every row as long as the
    // first.
    s.CreateSurface(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) s.Row(static_cast<int>(y))[x] = rows[y][x];
    return s;
}

inline PixelRows ReadPixels(const CSurface& s)
{
    PixelRows rows(s.Height(), std::vector<uint32_t>(s.Width()));
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) rows[y][x] = s.Row(y)[x];
    return rows;
}

inline uint32_t PixelAt(const CSurface& s, int x, int y)
{
    return s.Row(y)[x];
}

// A source whose every pixel is distinct and never equal to its colour key.
inline CSurface NumberedSurface(int width, int height)
{
    CSurface s;
    s.CreateSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Row(y)[x] = 0x100000u + static_cast<uint32_t>(y * 1000 + x);
    s.SetColorKey(0xFF, 0xFF, 0xFF);
    return s;
}
