#include "data/LzssCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

constexpr int kRingMask = LzssCodec::kRingSize - 1;
// Both sides start writing here, so the first 18 input bytes sit at the end of the ring.
constexpr int kStartPosition = LzssCodec::kRingSize - LzssCodec::kMaxMatch;
// A match of this many bytes or fewer costs no less than literals.
constexpr int kThreshold = 2;
constexpr int kGroupItems = 8;
constexpr int kLongestGroup = 1 + 2 * kGroupItems;
// Node numbers of the 256 root slots: the tree of first byte b hangs right of kRootSlot + b.
constexpr int kRootSlot = LzssCodec::kRingSize + 1;
// How far the in-order list is followed before walking from the root instead.
constexpr int kLongestListSearch = 16;

// The eight bytes at bytes as one big-endian number, so that numbers
// compare as the byte strings do.
uint64_t BigEndianWord(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// Number of equal leading bytes of two 18-byte strings whose first bytes are
// known to be equal (1-18), and the sign of the first difference.
int CommonPrefix(const uint8_t* key, const uint8_t* node, int* comparison) {
    for (int i = 1; i + 8 <= LzssCodec::kMaxMatch; i += 8) {
        const uint64_t a = BigEndianWord(key + i);
        const uint64_t b = BigEndianWord(node + i);
        if (a != b) {
            *comparison = a > b ? 1 : -1;
            return i + std::countl_zero(a ^ b) / 8;
        }
    }
    *comparison = key[LzssCodec::kMaxMatch - 1] - node[LzssCodec::kMaxMatch - 1];
    return *comparison == 0 ? LzssCodec::kMaxMatch : LzssCodec::kMaxMatch - 1;
}

// Copies a match of length bytes whose source lies distance (1-4096) bytes
// back in the output. Output that does not exist yet is the zero-filled ring.
void CopyMatch(uint8_t* out, uint32_t at, uint32_t distance, uint32_t length) {
    uint8_t* target = out + at;
    if (distance > at) {
        const uint32_t zeros = std::min(distance - at, length);
        std::memset(target, 0, zeros);
        target += zeros;
        length -= zeros;
        if (length == 0) return;
    }
    const uint8_t* source = target - distance;
    if (distance >= length) {
        std::memcpy(target, source, length);
    } else if (distance == 1) {
        std::memset(target, *source, length);
    } else {
        for (uint32_t k = 0; k < length; ++k) target[k] = source[k];
    }
}

}  // namespace

void LzssCodec::ResetTrees() {
    for (int i = kRootSlot; i < kRootSlot + 256; ++i) right_[i] = kNone;
    for (int i = 0; i < kRingSize; ++i) parent_[i] = kNone;
    for (int16_t& node : first_) node = kNone;
}

void LzssCodec::LinkInOrder(int r, int before, int after) {
    previous_[r] = static_cast<int16_t>(before);
    next_[r] = static_cast<int16_t>(after);
    if (before != kNone) {
        next_[before] = static_cast<int16_t>(r);
    } else {
        first_[ring_[r]] = static_cast<int16_t>(r);
    }
    if (after != kNone) previous_[after] = static_cast<int16_t>(r);
}

void LzssCodec::UnlinkInOrder(int p) {
    const int before = previous_[p];
    const int after = next_[p];
    if (before != kNone) {
        next_[before] = static_cast<int16_t>(after);
    } else {
        first_[ring_[p]] = static_cast<int16_t>(after);
    }
    if (after != kNone) previous_[after] = static_cast<int16_t>(before);
}

// p leaves the tree: the link of p's parent that held p holds q instead.
void LzssCodec::ReplaceChild(int p, int q) {
    const int parent = parent_[p];
    if (right_[parent] == p) {
        right_[parent] = static_cast<int16_t>(q);
    } else {
        left_[parent] = static_cast<int16_t>(q);
    }
    parent_[p] = kNone;
}

void LzssCodec::HangLeaf(int r, int parent, bool right) {
    left_[r] = right_[r] = kNone;
    parent_[r] = static_cast<int16_t>(parent);
    if (right) {
        right_[parent] = static_cast<int16_t>(r);
    } else {
        left_[parent] = static_cast<int16_t>(r);
    }
    if (parent >= kRootSlot) {
        LinkInOrder(r, kNone, kNone);
    } else if (right) {
        LinkInOrder(r, parent, next_[parent]);
    } else {
        LinkInOrder(r, previous_[parent], parent);
    }
}

// r holds the same 18 bytes as p and is newer: it takes p's place.
void LzssCodec::TakePlace(int p, int r) {
    parent_[r] = parent_[p];
    left_[r] = left_[p];
    right_[r] = right_[p];
    parent_[left_[p]] = static_cast<int16_t>(r);
    parent_[right_[p]] = static_cast<int16_t>(r);
    ReplaceChild(p, r);
    LinkInOrder(r, previous_[p], next_[p]);
}

void LzssCodec::InsertString(int r) {
    const uint8_t* key = &ring_[r];
    int comparison = 1;
    int p = kRootSlot + key[0];
    matchLength_ = 0;
    for (;;) {
        const int child = comparison >= 0 ? right_[p] : left_[p];
        if (child == kNone) {
            HangLeaf(r, p, comparison >= 0);
            return;
        }
        p = child;
        const int length = CommonPrefix(key, &ring_[p], &comparison);
        if (length > matchLength_) {
            matchPosition_ = p;
            matchLength_ = length;
            if (length >= kMaxMatch) break;
        }
    }
    TakePlace(p, r);
}

// Inserts the string at r where the walk from the root would put it, without
// that walk, and leaves the match unset; false when it cannot tell cheaply.
// The string at r is the one at r - 1 without its first byte. So when r - 1's
// in-order predecessor P shares r - 1's first two bytes, the string starting
// one byte after P sorts below r, and usually just below. In a binary search
// tree a new string hangs right of its predecessor when that slot is free,
// else left of its successor.
bool LzssCodec::InsertAfterShiftedNeighbour(int r) {
    const uint8_t* key = &ring_[r];
    const int predecessor = previous_[(r - 1) & kRingMask];
    int below = kNone;
    if (predecessor != kNone && ring_[predecessor + 1] == key[0]) {
        below = (predecessor + 1) & kRingMask;
        if (parent_[below] == kNone) return false;  // replaced by a newer copy
    }
    int above = below == kNone ? first_[key[0]] : next_[below];
    for (int step = 0; above != kNone; ++step) {
        if (step == kLongestListSearch) return false;
        int comparison;
        if (CommonPrefix(key, &ring_[above], &comparison) == kMaxMatch) {
            TakePlace(above, r);
            return true;
        }
        if (comparison < 0) break;
        below = above;
        above = next_[above];
    }
    if (below != kNone && right_[below] == kNone) {
        HangLeaf(r, below, true);
    } else if (above != kNone) {
        HangLeaf(r, above, false);
    } else {
        HangLeaf(r, kRootSlot + key[0], true);
    }
    return true;
}

void LzssCodec::DeleteString(int p) {
    if (parent_[p] == kNone) return;
    int q;
    if (right_[p] == kNone) {
        q = left_[p];
    } else if (left_[p] == kNone) {
        q = right_[p];
    } else {
        q = previous_[p];  // the rightmost node of p's left subtree
        if (q != left_[p]) {
            right_[parent_[q]] = left_[q];
            parent_[left_[q]] = parent_[q];
            left_[q] = left_[p];
            parent_[left_[p]] = static_cast<int16_t>(q);
        }
        right_[q] = right_[p];
        parent_[right_[p]] = static_cast<int16_t>(q);
    }
    parent_[q] = parent_[p];
    ReplaceChild(p, q);
    UnlinkInOrder(p);
}

int LzssCodec::Encode(const uint8_t* input, uint32_t n, uint8_t** out, uint32_t* compressedSize, bool allocate) {
    if (allocate) *out = nullptr;
    *compressedSize = 0;
    if (n <= 16) return 1;

    const uint32_t limit = n - 8;
    std::unique_ptr<uint8_t[]> buffer(allocate ? new uint8_t[limit] : nullptr);
    uint32_t size = 0;
    uint8_t group[kLongestGroup] = {0};
    int groupLength = 1;
    unsigned mask = 1;

    ResetTrees();
    // The whole ring, mirror included, so that no earlier input can change the output.
    std::memset(ring_, 0, sizeof ring_);
    int s = 0;
    int r = kStartPosition;
    uint32_t next = 0;
    int len = 0;
    for (; len < kMaxMatch && next < n; ++len) ring_[r + len] = input[next++];
    for (int i = 1; i <= kMaxMatch; ++i) InsertString(r - i);
    InsertString(r);

    while (len > 0) {
        if (matchLength_ > len) matchLength_ = len;
        if (matchLength_ <= kThreshold) {
            matchLength_ = 1;
            group[0] |= static_cast<uint8_t>(mask);
            group[groupLength++] = ring_[r];
        } else {
            group[groupLength++] = static_cast<uint8_t>(matchPosition_);
            group[groupLength++] =
                static_cast<uint8_t>(((matchPosition_ >> 4) & 0xF0) | (matchLength_ - (kThreshold + 1)));
        }
        mask = (mask << 1) & 0xFF;
        if (mask == 0) {
            size += groupLength;
            if (size >= limit) {
                *compressedSize = size;
                return 1;
            }
            if (buffer) std::memcpy(buffer.get() + size - groupLength, group, groupLength);
            group[0] = 0;
            groupLength = 1;
            mask = 1;
        }

        const int advance = matchLength_;
        int i = 0;
        for (; i < advance && next < n; ++i) {
            DeleteString(s);
            const uint8_t c = input[next++];
            ring_[s] = c;
            if (s < kMaxMatch - 1) ring_[s + kRingSize] = c;
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            // Only the last string of an item leaves the match the next item uses.
            const bool matchNeeded = i + 1 == advance;
            if (matchNeeded || !InsertAfterShiftedNeighbour(r)) InsertString(r);
        }
        for (; i < advance; ++i) {
            DeleteString(s);
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            if (--len != 0) InsertString(r);
        }
    }

    if (groupLength > 1) {
        size += groupLength;
        if (size < limit && buffer) std::memcpy(buffer.get() + size - groupLength, group, groupLength);
    }
    *compressedSize = size;
    if (size >= limit) return 1;
    if (allocate) *out = buffer.release();
    return 0;
}

int LzssCodec::Decode(const uint8_t* body, uint32_t bodySize, uint8_t** out, uint32_t u, bool allocate) {
    if (u == 0) {
        if (allocate) *out = nullptr;
        return 1;
    }
    uint8_t* target = allocate ? new uint8_t[u] : *out;
    if (allocate) *out = target;

    // The ring always holds the latest 4096 output bytes, so a match reads
    // straight from the output: ring position P lies distance bytes back.
    uint32_t produced = 0;
    uint32_t in = 0;
    while (produced < u && in < bodySize) {
        unsigned flags = body[in++];
        for (int item = 0; item < kGroupItems && produced < u; ++item, flags >>= 1) {
            if (flags & 1) {
                if (in >= bodySize) break;
                target[produced++] = body[in++];
                continue;
            }
            if (bodySize - in < 2) {
                in = bodySize;
                break;
            }
            const unsigned b0 = body[in];
            const unsigned b1 = body[in + 1];
            in += 2;
            const unsigned position = b0 | ((b1 & 0xF0) << 4);
            const unsigned writePosition = (produced + kStartPosition) & kRingMask;
            const uint32_t distance = ((writePosition - position - 1) & kRingMask) + 1;
            const uint32_t length = std::min<uint32_t>((b1 & 0x0F) + kThreshold + 1, u - produced);
            CopyMatch(target, produced, distance, length);
            produced += length;
        }
    }
    if (produced == u) return 0;
    std::memset(target + produced, 0, u - produced);
    return 2;
}
