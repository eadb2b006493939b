// The reference pixel loops: one pixel at a time, exactly as the arithmetic
// is stated. The vector set is tested against these byte for byte.
#include <algorithm>
#include <cstring>

#include "platform/PixelRowOps.h"

namespace {

// Per-channel weights, each 0-256: Split yields 0-255, while FullWeight and AlphaOver's
// destination weight can reach 256.
struct Weights {
    uint32_t b, g, r;
};

Weights Split(uint32_t factor)
{
    return {factor & 0xFF, (factor >> 8) & 0xFF, (factor >> 16) & 0xFF};
}

// Each product is shifted before the two are added, so each term truncates on its own: s 200 at
// weight 128 gives 100, and d 101 at weight 128 gives 50, for 150. The cap keeps weights that sum
// past 256 from spilling into the next channel.
uint32_t MixChannel(uint32_t s, uint32_t d, uint32_t sw, uint32_t dw)
{
    return std::min(255u, ((s * sw) >> 8) + ((d * dw) >> 8));
}

// Only the three colour channels are ORed in, so the result's top byte is always 0.
uint32_t Mix(uint32_t s, uint32_t d, const Weights& sw, const Weights& dw)
{
    return MixChannel(s & 0xFF, d & 0xFF, sw.b, dw.b) |
           MixChannel((s >> 8) & 0xFF, (d >> 8) & 0xFF, sw.g, dw.g) << 8 |
           MixChannel((s >> 16) & 0xFF, (d >> 16) & 0xFF, sw.r, dw.r) << 16;
}

// 255 counts as 256 so that a fully opaque source copies exactly.
uint32_t FullWeight(uint32_t alpha)
{
    // Weight 255 would give 255 * 255 >> 8 = 254, whereas 255 * 256 >> 8 returns 255.
    return alpha == 255 ? 256 : alpha;
}

// Applies op to the blue, green and red bytes; the top byte stays.
template <class ChannelOp>
uint32_t PerChannel(uint32_t pixel, uint32_t color, ChannelOp op)
{
    uint32_t out = pixel & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        out |= op((pixel >> shift) & 0xFF, (color >> shift) & 0xFF) << shift;
    return out;
}

void Copy(uint32_t* d, const uint32_t* s, int n)
{
    // memmove rather than memcpy, so overlapping rows copy as if through a temporary.
    std::memmove(d, s, static_cast<size_t>(n) * 4);
}

void CopyKeyed(uint32_t* d, const uint32_t* s, int n, uint32_t key)
{
    // The key is compared on all 32 bits, alpha included, so a pixel that matches only in colour
    // is still copied.
    for (int i = 0; i < n; ++i) d[i] = s[i] == key ? d[i] : s[i];
}

void CopyRect(uint32_t* d, ptrdiff_t dstPitch, const uint32_t* s, ptrdiff_t srcPitch, int n, int rows)
{
    // Pitches count pixels and are added once per row; rows of 0 or fewer copies nothing.
    for (int r = 0; r < rows; ++r, d += dstPitch, s += srcPitch) Copy(d, s, n);
}

void CopyKeyedRect(uint32_t* d, ptrdiff_t dstPitch, const uint32_t* s, ptrdiff_t srcPitch, int n, int rows,
                   uint32_t key)
{
    for (int r = 0; r < rows; ++r, d += dstPitch, s += srcPitch) CopyKeyed(d, s, n, key);
}

void MixRow(uint32_t* d, const uint32_t* s, int n, uint32_t dstFactor, uint32_t srcFactor)
{
    // Factors are split once per row, not once per pixel.
    const Weights sw = Split(srcFactor), dw = Split(dstFactor);
    for (int i = 0; i < n; ++i) d[i] = Mix(s[i], d[i], sw, dw);
}

void MixKeyed(uint32_t* d, const uint32_t* s, int n, uint32_t key, uint32_t dstFactor, uint32_t srcFactor)
{
    const Weights sw = Split(srcFactor), dw = Split(dstFactor);
    for (int i = 0; i < n; ++i) d[i] = s[i] == key ? d[i] : Mix(s[i], d[i], sw, dw);
}

void AlphaOver(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t a = s[i] >> 24;
        // For example, alpha 128 gives source weight 128 and destination weight 127, so a channel
        // of 200 over 100 becomes 100 + 49 = 149.
        const uint32_t sw = FullWeight(a);
        const uint32_t dw = a == 0 ? 256 : 255 - a; // alpha 0 keeps the destination exactly
        d[i] = Mix(s[i], d[i], {sw, sw, sw}, {dw, dw, dw});
    }
}

void AlphaMix(uint32_t* d, const uint32_t* s, int n, uint32_t dstFactor, uint32_t srcFactor)
{
    const Weights f = Split(dstFactor), sf = Split(srcFactor);
    for (int i = 0; i < n; ++i) {
        const uint32_t w = FullWeight(s[i] >> 24);
        const Weights sw{(w * sf.b) >> 8, (w * sf.g) >> 8, (w * sf.r) >> 8};
        // With alpha 255 (w = 256) the source and destination weights equal srcFactor's and
        // dstFactor's channels; with alpha 0 they are 0 and 255.
        const Weights dw{255 - ((w * (255 - f.b)) >> 8), 255 - ((w * (255 - f.g)) >> 8),
                         255 - ((w * (255 - f.r)) >> 8)};
        d[i] = Mix(s[i], d[i], sw, dw);
    }
}

void Fill(uint32_t* d, int n, uint32_t value)
{
    std::fill(d, d + n, value);
}

void ExclusiveOr(uint32_t* d, int n, uint32_t mask)
{
    for (int i = 0; i < n; ++i) d[i] ^= mask;
}

uint32_t Scaled(uint32_t byte, int factor)
{
    // The 64-bit product keeps a large factor from overflowing: 200 * 300 / 256 = 234.
    return static_cast<uint32_t>(int64_t{byte} * factor / 256);
}

void Brightness(uint32_t* d, int n, int factor)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = d[i];
        // Channels are added, not ORed, so a scaled channel above 255 spills into the next: factor
        // 512 on blue 200 gives 400, which adds 1 to green. The top byte is left out, so it
        // becomes 0.
        d[i] = Scaled(p & 0xFF, factor) + Scaled((p >> 8) & 0xFF, factor) * 256u +
               Scaled((p >> 16) & 0xFF, factor) * 65536u;
    }
}

void ScaleAlpha(uint32_t* d, const uint32_t* s, int n, int factor)
{
    // The & 0xFF wraps the new alpha: 200 with factor 512 gives 400, which is stored as 144.
    for (int i = 0; i < n; ++i) d[i] = (s[i] & 0xFFFFFF) | (Scaled(s[i] >> 24, factor) & 0xFF) << 24;
}

void AlphaFromBlue(uint32_t* d, const uint32_t* s, int n, const uint32_t* alphaOfBlue)
{
    // alphaOfBlue needs 256 entries, one per blue value, and whatever an entry holds is ORed over
    // the cleared top byte.
    for (int i = 0; i < n; ++i) d[i] = (d[i] & 0xFFFFFF) | alphaOfBlue[s[i] & 0xFF];
}

void AddColor(uint32_t* d, int n, uint32_t color)
{
    // Each channel saturates on its own: 200 + 100 gives 255 without touching the neighbouring
    // channel.
    for (int i = 0; i < n; ++i)
        d[i] = PerChannel(d[i], color, [](uint32_t a, uint32_t b) { return std::min(255u, a + b); });
}

void SubColor(uint32_t* d, int n, uint32_t color)
{
    for (int i = 0; i < n; ++i)
        d[i] = PerChannel(d[i], color, [](uint32_t a, uint32_t b) { return a > b ? a - b : 0u; });
}

} // namespace

const PixelRowOps& ScalarRowOps()
{
    // Positional aggregate initialisation, so the order must match PixelRowOps' member order
    // exactly. The table is built on the first call and shared after that.
    static const PixelRowOps rows{Copy,       CopyKeyed,     CopyRect, CopyKeyedRect, MixRow,
                                MixKeyed,   AlphaOver,     AlphaMix, Fill,          ExclusiveOr,
                                Brightness, ScaleAlpha,    AlphaFromBlue, AddColor, SubColor};
    return rows;
}
