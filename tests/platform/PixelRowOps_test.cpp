// The vector pixel loops against the reference, byte for byte, on every
// vector set compiled in that this CPU runs: every loop over rows of many
// lengths and alignments, then whole surface operations through clipping,
// source rectangles, zoom and colour keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PixelRowOps.h"
#include "platform/Surface.h"
#include "platform/VectorTargets.h"

namespace {

// The colour key for every keyed row case and one of the keys in the surface test. PixelSource
// returns it exactly, and also a variant with a top byte, so keyed loops meet both exact matches
// and near misses.
constexpr uint32_t kKey = 0x00FF00FF;

// Pixels with the awkward values every loop must get right: the key, the key
// with a top byte, alpha 0 and 255, saturated and empty channels.
class PixelSource {
public:
    // A fixed seed gives a fixed sequence, so each failing case reproduces with the same pixels.
    explicit PixelSource(uint32_t seed) : state_(seed) {}
    uint32_t Next()
    {
        // A linear congruential step; the multiply and add wrap modulo 2^32 in uint32_t
        // arithmetic.
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of a power-of-two-modulus sequence repeat with short periods. The shifted
        // high bits are folded in before r % 8 picks a bucket from the low three bits.
        const uint32_t r = state_ ^ (state_ >> 13);
        // Buckets 0 to 4 each force one awkward kind of pixel, while 5 to 7 fall to the default,
        // so about three draws in eight are unconstrained.
        switch (r % 8) {
        case 0: return kKey;
        // Same low 24 bits as the key but a top byte of 0x01: a loop that compares only the colour
        // channels would treat it as keyed.
        case 1: return kKey | 0x01000000;
        // Alpha byte 255 with random colour; case 3 is the same colour range with alpha 0.
        case 2: return (r & 0x00FFFFFF) | 0xFF000000;
        case 3: return r & 0x00FFFFFF;
        // Bytes 0 and 2 are forced to 0xFF as in the key, so these pixels differ from it only in
        // bytes 1 and 3.
        case 4: return r | 0x00FF00FF;
        default: return r * 2654435761u;
        }
    }

private:
    uint32_t state_;
};

// Draws count pixels from a fresh PixelSource, so equal seeds give equal vectors; a count of 0
// gives an empty vector.
std::vector<uint32_t> Pixels(size_t count, uint32_t seed)
{
    PixelSource source(seed);
    std::vector<uint32_t> out(count);
    for (uint32_t& p : out) p = source.Next();
    return out;
}

using RowCall = std::function<void(const PixelRowOps&, uint32_t* dst, const uint32_t* src, int n)>;

// One row operation under test. The name feeds the failure trace, and call adapts the operation's
// own parameters to (ops, dst, src, n); operations that only rewrite dst ignore src.
struct RowCase {
    std::string name;
    RowCall call;
};

// Lookup table for alphaFromBlue: entry i holds (i*7 + 3) & 0xFF in the top byte and zero below.
// For example, i = 1 gives 0x0A000000, and i = 37 gives 262 & 0xFF = 6, so 0x06000000. Because 7
// is odd, the entries take all 256 values in scrambled order, so a lookup by the wrong index
// changes the output.
std::vector<uint32_t> AlphaOfBlueTable()
{
    std::vector<uint32_t> table(256);
    for (uint32_t i = 0; i < 256; ++i) table[i] = ((i * 7 + 3) & 0xFF) << 24;
    return table;
}

std::vector<RowCase> RowCases()
{
    // Static so the pointer the alphaFromBlue case passes stays valid for every call of RowCases,
    // and the table is built only once.
    static const std::vector<uint32_t> alphaOfBlue = AlphaOfBlueTable();
    // fill and both exclusiveOr cases rewrite dst in place and ignore src. exclusiveOr with
    // 0x00FFFFFF flips the three low bytes, and with 0xFF000000 it flips the top byte.
    std::vector<RowCase> cases = {
        {"copy", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.copy(d, s, n); }},
        {"copyKeyed", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.copyKeyed(d, s, n, kKey); }},
        {"alphaOver", [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.alphaOver(d, s, n); }},
        {"fill", [](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) { o.fill(d, n, 0x12345678); }},
        {"negate", [](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) { o.exclusiveOr(d, n, 0x00FFFFFF); }},
        {"invertAlpha", [](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) { o.exclusiveOr(d, n, 0xFF000000); }},
        {"alphaFromBlue",
         [](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) { o.alphaFromBlue(d, s, n, alphaOfBlue.data()); }},
    };
    // Uneven factors, the extremes and the blend of a half-transparent draw.
    for (const uint32_t srcFactor : {0x000000u, 0xFFFFFFu, 0x7F7F7Fu, 0x10C0FFu}) {
        // dstFactor is the byte-wise complement, so each channel's two factors sum to 0xFF. For
        // example, srcFactor 0x7F7F7F gives 0x808080, and 0x10C0FF gives 0xEF3F00.
        const uint32_t dstFactor = 0xFFFFFFu - srcFactor;
        // std::to_string prints decimal, so 0x7F7F7F becomes " 8355711"; the suffix keeps each
        // case name distinct in the trace.
        const std::string suffix = " " + std::to_string(srcFactor);
        cases.push_back({"mix" + suffix, [=](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) {
                             o.mix(d, s, n, dstFactor, srcFactor);
                         }});
        cases.push_back({"mixKeyed" + suffix, [=](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) {
                             o.mixKeyed(d, s, n, kKey, dstFactor, srcFactor);
                         }});
        cases.push_back({"alphaMix" + suffix, [=](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) {
                             o.alphaMix(d, s, n, dstFactor, srcFactor);
                         }});
        // Here dstFactor is fixed at 0x123456 instead of the complement, so the per-channel sums
        // differ from 0xFF. With srcFactor 0xFFFFFF they exceed it, e.g. 0x56 + 0xFF.
        cases.push_back({"alphaMix odd factors" + suffix,
                         [=](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) {
                             o.alphaMix(d, s, n, 0x123456, srcFactor);
                         }});
    }
    // Inside the vector range, its edges, and the carrying and negative ones.
    for (const int factor : {0, 1, 128, 200, 255, 256, 257, 600, -40, 70000}) {
        // Negative factors print with their sign, e.g. " -40".
        const std::string suffix = " " + std::to_string(factor);
        cases.push_back({"brightness" + suffix, [=](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) {
                             o.brightness(d, n, factor);
                         }});
        cases.push_back({"scaleAlpha" + suffix, [=](const PixelRowOps& o, uint32_t* d, const uint32_t* s, int n) {
                             o.scaleAlpha(d, s, n, factor);
                         }});
    }
    // Colours with all channels zero, small per-channel values, saturating 0xFF channels, and one
    // with a nonzero top byte.
    for (const uint32_t color : {0x00000000u, 0x00010203u, 0x00FF80FFu, 0xFF404040u}) {
        const std::string suffix = " " + std::to_string(color);
        cases.push_back({"addColor" + suffix, [=](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) {
                             o.addColor(d, n, color);
                         }});
        cases.push_back({"subColor" + suffix, [=](const PixelRowOps& o, uint32_t* d, const uint32_t*, int n) {
                             o.subColor(d, n, color);
                         }});
    }
    return cases;
}

// Runs check with each vector set in turn.
void ForEachVectorSet(const std::function<void(const PixelRowOps&)>& check)
{
    // Counts callbacks. If ForEachVectorTarget runs none, the EXPECT below fails instead of the
    // test passing having checked nothing.
    int sets = 0;
    ForEachVectorTarget([&](const char* name) {
        SCOPED_TRACE(name);
        // Taken inside the callback on each pass, so each pass checks what ChosenVectorRowOps
        // returns under that target rather than one table fixed before the loop.
        const PixelRowOps vector = ChosenVectorRowOps();
        check(vector);
        ++sets;
    });
    EXPECT_GT(sets, 0) << "no vector set was checked";
}

// Lengths around every vector width up to 512 bits, and a screen row.
constexpr int kLengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 31, 32, 33, 63, 65, 320};

TEST(PixelRowOps, VectorRowsMatchTheReferenceForEveryLengthAndAlignment)
{
    ForEachVectorSet([&](const PixelRowOps& vector) {
        for (const RowCase& c : RowCases()) {
            for (const int n : kLengths) {
                // Offsets of 0 to 3 pixels (0 to 12 bytes) shift the row's start against any
                // vector alignment.
                for (int offset = 0; offset < 4; ++offset) {
                    SCOPED_TRACE(c.name + " n=" + std::to_string(n) + " offset=" + std::to_string(offset));
                    // Using n + 8 pixels leaves room for offset 3 plus 5 trailing pixels that must
                    // stay untouched. The seeds depend on n and differ between src and dst, so
                    // each length and each side gets its own data.
                    const std::vector<uint32_t> src = Pixels(n + 8, 1u + n);
                    const std::vector<uint32_t> dst = Pixels(n + 8, 99u + n);
                    // want and got start as identical copies of dst, so only the two calls below
                    // can make them differ.
                    std::vector<uint32_t> want = dst, got = dst;
                    c.call(ScalarRowOps(), want.data() + offset, src.data() + offset, n);
                    c.call(vector, got.data() + offset, src.data() + offset, n);
                    // The whole buffer: nothing outside the row may change.
                    ASSERT_EQ(got, want);
                }
            }
        }
    });
}

TEST(PixelRowOps, OverlappingRowsOfOneSurfaceGiveTheReferencePixels)
{
    ForEachVectorSet([&](const PixelRowOps& vector) {
        // A surface drawn onto itself a few pixels to the right reads pixels the
        // same call has already written.
        for (const RowCase& c : RowCases()) {
            for (const int shift : {1, 3, 8, 17}) {
                SCOPED_TRACE(c.name + " shift=" + std::to_string(shift));
                // 100 pixels: the call reads pixels 0 to 79 and, with shift 17, writes 17 to 96,
                // so it stays inside the buffer.
                std::vector<uint32_t> want = Pixels(100, 7), got = want;
                // The scalar result defines the expected pixels for overlapping rows, whatever
                // order it walks them in; the vector loop must match it exactly.
                c.call(ScalarRowOps(), want.data() + shift, want.data(), 80);
                c.call(vector, got.data() + shift, got.data(), 80);
                ASSERT_EQ(got, want);
            }
        }
    });
}

using RectCall = std::function<void(const PixelRowOps&, uint32_t* dst, ptrdiff_t dstPitch, const uint32_t* src,
                                    ptrdiff_t srcPitch, int n, int rows)>;

const std::pair<const char*, RectCall> kRectCases[] = {
    {"copyRect", [](const PixelRowOps& o, uint32_t* d, ptrdiff_t dp, const uint32_t* s, ptrdiff_t sp, int n,
                    int rows) { o.copyRect(d, dp, s, sp, n, rows); }},
    {"copyKeyedRect", [](const PixelRowOps& o, uint32_t* d, ptrdiff_t dp, const uint32_t* s, ptrdiff_t sp, int n,
                         int rows) { o.copyKeyedRect(d, dp, s, sp, n, rows, kKey); }},
};

// Rectangles between two buffers of different pitches, and within one buffer
// where each row overlaps its source or the row the call wrote before it.
TEST(PixelRowOps, VectorRectanglesMatchTheReference)
{
    ForEachVectorSet([&](const PixelRowOps& vector) {
        for (const auto& [name, call] : kRectCases) {
            for (const int n : kLengths) {
                for (const int rows : {0, 1, 3}) {
                    SCOPED_TRACE(std::string(name) + " n=" + std::to_string(n) + " rows=" + std::to_string(rows));
                    // Both pitches exceed n and differ from each other, so rows never overlap, and
                    // the gap pixels between rows must stay unchanged; e.g. n = 16 gives pitches
                    // 21 and 27.
                    const ptrdiff_t srcPitch = n + 5, dstPitch = n + 11;
                    // Starting at pixel 3, the last source row read ends at 3 + 2(n + 5) + n = 3n
                    // + 13, inside the 3n + 19 allocated.
                    const std::vector<uint32_t> src = Pixels(static_cast<size_t>(srcPitch * 3 + 4), 3u + n);
                    // Starting at pixel 1, the last destination pixel written ends at 1 + 2(n +
                    // 11) + n = 3n + 23, inside 3n + 37.
                    std::vector<uint32_t> want = Pixels(static_cast<size_t>(dstPitch * 3 + 4), 50u + n), got = want;
                    call(ScalarRowOps(), want.data() + 1, dstPitch, src.data() + 3, srcPitch, n, rows);
                    call(vector, got.data() + 1, dstPitch, src.data() + 3, srcPitch, n, rows);
                    ASSERT_EQ(got, want);
                }
            }
            // Overlaps within one buffer of pitch 40: the destination 3 pixels ahead on the same
            // row, the destination one row minus 2 pixels ahead, or the source one row below the
            // destination.
            const struct {
                const char* how;
                ptrdiff_t dstOffset, srcOffset;
            } shifts[] = {{"a few pixels right", 3, 0}, {"a row down and left", 40 - 2, 0}, {"a row up", 0, 40}};
            for (const auto& shift : shifts) {
                SCOPED_TRACE(std::string(name) + ", onto itself " + shift.how);
                std::vector<uint32_t> want = Pixels(40 * 6, 11), got = want;
                // The largest start, 40 + 2, plus 3 more rows and 33 pixels, ends at 42 + 120 + 33
                // = 195, inside the 240 pixels.
                call(ScalarRowOps(), want.data() + shift.dstOffset + 2, 40, want.data() + shift.srcOffset + 2, 40, 33, 4);
                call(vector, got.data() + shift.dstOffset + 2, 40, got.data() + shift.srcOffset + 2, 40, 33, 4);
                ASSERT_EQ(got, want);
            }
        }
    });
}

// Creates a width × height surface, fills it from Pixels(seed) and sets which row loops the
// surface's own operations use. The copy writes width × height pixels in one contiguous run from
// Pixels().
CSurface Filled(int width, int height, uint32_t seed, const PixelRowOps& ops)
{
    CSurface s;
    s.CreateSurface(width, height);
    const std::vector<uint32_t> pixels = Pixels(static_cast<size_t>(width) * height, seed);
    std::copy(pixels.begin(), pixels.end(), s.Pixels());
    s.Dib().UseRowOps(ops);
    return s;
}

// Reads width × height pixels back as one flat vector, with the same contiguous layout.
std::vector<uint32_t> Contents(const CSurface& s)
{
    return {s.Pixels(), s.Pixels() + static_cast<size_t>(s.Width()) * s.Height()};
}

using SurfaceCall = std::function<void(CSurface& dst, const CSurface& src)>;

// One placement of the source: a position, then an optional source rectangle, destination size and
// clip. Each is passed to the draw call as is, and is null where unused.
struct Placement {
    const char* name;
    int x, y;
    const HzRect* srcRect;
    const HzSize* dstSize;
    const HzRect* clip;
};

TEST(PixelRowOps, SurfaceOperationsMatchTheReferenceThroughClipsAndKeys)
{
    ForEachVectorSet([&](const PixelRowOps& vector) {
        // Static so the addresses held in placements stay valid, and they are built once across
        // all vector sets.
        static const HzRect inner{3, 2, 40, 19}, oddClip{5, 1, 38, 20}, narrowSrc{1, 1, 14, 6};
        static const HzSize zoomUp{61, 29}, zoomDown{9, 5};
        // Covers the source at the origin, overhang on each side, a clip, a source sub-rectangle
        // with and without a clip, zoom up to 61 × 29 (larger than the 37 × 17 source), and zoom
        // down to 9 × 5.
        const Placement placements[] = {
            {"whole", 0, 0, nullptr, nullptr, nullptr},
            {"off the left and top", -5, -3, nullptr, nullptr, nullptr},
            {"off the right and bottom", 30, 15, nullptr, nullptr, nullptr},
            {"odd position, clipped", 7, 3, nullptr, nullptr, &oddClip},
            {"source part", 11, 4, &narrowSrc, nullptr, nullptr},
            {"source part, clipped", 2, 2, &narrowSrc, nullptr, &inner},
            {"zoomed up, clipped", -4, 1, nullptr, &zoomUp, &oddClip},
            {"zoomed down", 13, 6, nullptr, &zoomDown, nullptr},
        };
        // Each draw call with fixed blend amounts (77, 200, 150), made with identical arguments on
        // both destinations.
        const std::vector<std::pair<const char*, std::function<void(CSurface&, const CSurface&, const Placement&)>>> ops = {
            {"Blit", [](CSurface& d, const CSurface& s, const Placement& p) { d.Blit(&s, p.x, p.y, p.srcRect, p.dstSize, p.clip); }},
            {"BlitOpaque",
             [](CSurface& d, const CSurface& s, const Placement& p) { d.BlitOpaque(&s, p.x, p.y, p.srcRect, p.dstSize, p.clip); }},
            {"BlendBlit",
             [](CSurface& d, const CSurface& s, const Placement& p) { d.BlendBlit(&s, p.x, p.y, 77, p.srcRect, p.dstSize, p.clip); }},
            {"BlendBlitOpaque",
             [](CSurface& d, const CSurface& s, const Placement& p) {
                 d.BlendBlitOpaque(&s, p.x, p.y, 200, p.srcRect, p.dstSize, p.clip);
             }},
            {"BlitAlpha",
             [](CSurface& d, const CSurface& s, const Placement& p) { d.BlitAlpha(&s, p.x, p.y, p.srcRect, p.dstSize, p.clip); }},
            {"AlphaBlendBlit",
             [](CSurface& d, const CSurface& s, const Placement& p) {
                 d.AlphaBlendBlit(&s, p.x, p.y, 150, p.srcRect, p.dstSize, p.clip);
             }},
        };
        // The width 45 is a multiple of no vector width.
        for (const auto& [opName, op] : ops) {
            for (const Placement& p : placements) {
                // kKey occurs among the seeded pixels, so keyed paths skip some of them; 0 and
                // 0x00FFFFFF are the extreme keys.
                for (const uint32_t key : {kKey, 0x00000000u, 0x00FFFFFFu}) {
                    SCOPED_TRACE(std::string(opName) + ", " + p.name + ", key " + std::to_string(key));
                    // The source is built with the scalar table and shared by both calls, so only
                    // the destination's loops differ.
                    CSurface src = Filled(37, 17, 5, ScalarRowOps());
                    // Split into bytes 16, 8 and 0; kKey gives 0xFF, 0x00, 0xFF.
                    src.SetColorKey(key >> 16 & 0xFF, key >> 8 & 0xFF, key & 0xFF);
                    // Same size and seed, so want and got start equal; only got uses the vector
                    // loops.
                    CSurface want = Filled(45, 21, 9, ScalarRowOps()), got = Filled(45, 21, 9, vector);
                    op(want, src, p);
                    op(got, src, p);
                    ASSERT_EQ(Contents(got), Contents(want));
                }
            }
        }
    });
}

TEST(PixelRowOps, SurfaceEffectsMatchTheReferenceOnRectangles)
{
    ForEachVectorSet([&](const PixelRowOps& vector) {
        // The whole surface, an inner rectangle, one overhanging every edge, a small one, and the
        // single rightmost column (44 to 45).
        const HzRect rects[] = {{0, 0, 45, 21}, {3, 1, 20, 9}, {-4, -2, 50, 30}, {7, 5, 8, 6}, {44, 0, 45, 21}};
        const std::vector<std::pair<const char*, std::function<void(CSurface&, const CSurface&, const HzRect*)>>> effects = {
            {"Clear", [](CSurface& d, const CSurface&, const HzRect* r) { d.Clear(r); }},
            {"Negate", [](CSurface& d, const CSurface&, const HzRect* r) { d.Negate(r); }},
            {"InvertAlpha", [](CSurface& d, const CSurface&, const HzRect* r) { d.InvertAlpha(r); }},
            {"Brightness 200", [](CSurface& d, const CSurface&, const HzRect* r) { d.Brightness(200, r); }},
            {"Brightness 300", [](CSurface& d, const CSurface&, const HzRect* r) { d.Brightness(300, r); }},
            {"ScaleAlpha", [](CSurface& d, const CSurface&, const HzRect* r) { d.ScaleAlpha(99, r); }},
            {"CopyScaledAlpha", [](CSurface& d, const CSurface& s, const HzRect* r) { d.CopyScaledAlpha(&s, 180, r); }},
            {"MakeAlphaFromBlue",
             [](CSurface& d, const CSurface& s, const HzRect* r) { d.MakeAlphaFromBlue(&s, 30, 200, 10, 250, r); }},
            {"AddColor", [](CSurface& d, const CSurface&, const HzRect* r) { d.AddColor(0x305070, r); }},
            {"SubColor", [](CSurface& d, const CSurface&, const HzRect* r) { d.SubColor(0x305070, r); }},
        };
        for (const auto& [name, effect] : effects) {
            for (const HzRect& rect : rects) {
                // Each rectangle is tried, and also null, which the trace labels whole.
                for (const HzRect* r : {&rect, static_cast<const HzRect*>(nullptr)}) {
                    SCOPED_TRACE(std::string(name) + (r ? " on a rectangle from " + std::to_string(r->left) : " whole"));
                    // The source matters only to CopyScaledAlpha and MakeAlphaFromBlue; the other
                    // effects ignore it.
                    const CSurface src = Filled(45, 21, 3, ScalarRowOps());
                    CSurface want = Filled(45, 21, 9, ScalarRowOps()), got = Filled(45, 21, 9, vector);
                    effect(want, src, r);
                    effect(got, src, r);
                    ASSERT_EQ(Contents(got), Contents(want));
                }
            }
        }
    });
}

} // namespace
