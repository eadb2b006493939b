#pragma once
#include <cstdint>

// The one compression codec of the game and the stage compiler library:
// LZSS with a 4096-byte zero-filled ring and a binary-tree match finder.
// The encoder must give exactly the same body for the same input everywhere.
class LzssCodec {
public:
    static constexpr int kRingSize = 4096;
    static constexpr int kMaxMatch = 18;
    static constexpr int kNone = kRingSize;

    // 0 success, 1 not compressible (n <= 16, or the body would not be at
    // least 9 bytes shorter than n). With allocate set, *out receives a
    // buffer of n - 8 bytes owned by the caller (delete[]); without it
    // nothing is written and only *compressedSize is measured.
    int Encode(const uint8_t* input, uint32_t n, uint8_t** out, uint32_t* compressedSize, bool allocate);

    // 0 success, 1 when u is 0. With allocate set, *out receives a new
    // buffer of u bytes (delete[]); otherwise *out must point to at least u
    // bytes. The body is bounded by bodySize: a body that ends before u bytes
    // are produced gives 2 and the bytes not produced are zero.
    int Decode(const uint8_t* body, uint32_t bodySize, uint8_t** out, uint32_t u, bool allocate);

    // The most bytes a body of bodySize bytes can decode to: every item an
    // 18-byte match (a full group of 17 bytes gives 144). A header claiming
    // more is corrupt, and callers check this before allocating.
    static constexpr uint64_t MaxDecodedSize(uint32_t bodySize) {
        const uint64_t groups = bodySize / 17;
        const uint32_t rest = bodySize % 17;
        const uint32_t itemBytes = rest == 0 ? 0 : rest - 1;
        return groups * 144 + (itemBytes / 2) * kMaxMatch + itemBytes % 2;
    }

private:
    void ResetTrees();
    void InsertString(int r);
    bool InsertAfterShiftedNeighbour(int r);
    void HangLeaf(int r, int parent, bool right);
    void TakePlace(int p, int r);
    void LinkInOrder(int r, int before, int after);
    void UnlinkInOrder(int p);
    void ReplaceChild(int p, int q);
    void DeleteString(int p);

    // Encoder state, kept in the object: nothing is allocated while encoding.
    // The ring mirrors its first kMaxMatch - 1 bytes past its end so that an
    // 18-byte string can be compared without wrapping.
    uint8_t ring_[kRingSize + kMaxMatch - 1];
    int16_t left_[kRingSize + 1];
    int16_t right_[kRingSize + 257];
    int16_t parent_[kRingSize + 1];
    // Every tree's nodes in ascending order, as a list; first_ per first byte.
    // The tree decides every match; the list only finds where a string
    // hangs without a walk from the root.
    int16_t previous_[kRingSize + 1];
    int16_t next_[kRingSize + 1];
    int16_t first_[256];
    int matchPosition_ = 0;
    int matchLength_ = 0;
};
