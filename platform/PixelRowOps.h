#pragma once
#include <cstddef>
#include <cstdint>

// The per-row pixel loops behind every copy, blend and effect of CDibSurface.
// Each works on n pixels of one row (0xAARRGGBB words) and may be handed rows
// at any alignment and of any length. Two sets give identical bytes: the
// plain reference, and the vector one picked once per process for the CPU.
struct PixelRowOps {
    // dst = src; the rows may overlap.
    void (*copy)(uint32_t* dst, const uint32_t* src, int n);
    // dst = src unless src == key (all 32 bits).
    void (*copyKeyed)(uint32_t* dst, const uint32_t* src, int n, uint32_t key);
    // copy and copyKeyed over the rows of a rectangle, top row first, each
    // next row a pitch (in pixels) further on: one call for a whole blit.
    void (*copyRect)(uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src, ptrdiff_t srcPitch, int n, int rows);
    void (*copyKeyedRect)(uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src, ptrdiff_t srcPitch, int n,
                          int rows, uint32_t key);
    // Each channel min(255, src * S / 256 + dst * F / 256), top byte 0; the
    // factors are 0x00RRGGBB.
    void (*mix)(uint32_t* dst, const uint32_t* src, int n, uint32_t dstFactor, uint32_t srcFactor);
    void (*mixKeyed)(uint32_t* dst, const uint32_t* src, int n, uint32_t key, uint32_t dstFactor,
                     uint32_t srcFactor);
    // The source's top byte weighs source against destination.
    void (*alphaOver)(uint32_t* dst, const uint32_t* src, int n);
    // alphaOver with the source alpha scaled into the factors first.
    void (*alphaMix)(uint32_t* dst, const uint32_t* src, int n, uint32_t dstFactor, uint32_t srcFactor);
    void (*fill)(uint32_t* dst, int n, uint32_t value);
    void (*exclusiveOr)(uint32_t* dst, int n, uint32_t mask);
    // Each colour byte becomes byte * factor / 256 (truncated toward zero), a
    // channel's overflow carrying into the next; the top byte becomes 0.
    void (*brightness)(uint32_t* dst, int n, int factor);
    // dst = src's colour bytes with its top byte a * factor / 256 mod 256;
    // dst may be src.
    void (*scaleAlpha)(uint32_t* dst, const uint32_t* src, int n, int factor);
    // dst keeps its colour bytes and takes alphaOfBlue[blue byte of src]
    // (0xAA000000 words) as top byte.
    void (*alphaFromBlue)(uint32_t* dst, const uint32_t* src, int n, const uint32_t* alphaOfBlue);
    // Saturating add / subtract of a 0x00RRGGBB colour; the top byte stays.
    void (*addColor)(uint32_t* dst, int n, uint32_t color);
    void (*subColor)(uint32_t* dst, int n, uint32_t color);
};

const PixelRowOps& ScalarRowOps();
// The widest vector instructions this CPU runs.
const PixelRowOps& VectorRowOps();
// The set of the vector target the dispatch picks right now.
PixelRowOps ChosenVectorRowOps();
