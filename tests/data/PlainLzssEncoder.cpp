/*
 * Compresses a byte vector into an LZSS body with a 4096-byte ring and matches of 3 to 18 bytes.
 * It keeps one binary tree of ring positions for each first byte and uses it to find the longest
 * earlier match. Encode fills the look-ahead, then at each step emits a literal or a match and
 * slides the window. Before a slot's byte is overwritten it deletes that position from the trees,
 * and it inserts each new position. Insert leaves its best match in position_ and length_, which
 * Encode reads straight after.
 */
#include "PlainLzssEncoder.h"

#include <cstddef>

namespace {
constexpr int N = 4096;
constexpr int F = 18;
// Ring positions run from 0 to N-1, so N can mark an absent parent or child.
constexpr int kNil = N;
}  // namespace

// Returns the parent's child slot that holds p, so one assignment puts another node in p's place.
int& PlainLzssEncoder::LinkTo(int p) {
    Node& up = nodes_[nodes_[p].parent];
    return up.right == p ? up.right : up.left;
}

void PlainLzssEncoder::Insert(int r) {
    nodes_[r].left = nodes_[r].right = kNil;
    length_ = 0;
    // Roots sit after the ring slots, at N+1 plus the first byte. For a root the right child is
    // tried first.
    int p = N + 1 + ring_[r];
    int comparison = 1;
    for (;;) {
        int& child = comparison >= 0 ? nodes_[p].right : nodes_[p].left;
        if (child == kNil) {
            child = r;
            nodes_[r].parent = p;
            return;
        }
        p = child;
        int i = 1;
        comparison = 0;
        // Byte 0 is already equal by choice of root, so comparing starts at 1.
        for (; i < F; ++i) {
            comparison = ring_[r + i] - ring_[p + i];
            if (comparison != 0) break;
        }
        if (i > length_) {
            position_ = p;
            length_ = i;
            if (i == F) break;
        }
    }
    // An 18-byte match means p holds the same string. r takes over p's parent and children, and p
    // leaves the tree.
    nodes_[r] = nodes_[p];
    nodes_[nodes_[p].left].parent = r;
    nodes_[nodes_[p].right].parent = r;
    LinkTo(p) = r;
    nodes_[p].parent = kNil;
}

void PlainLzssEncoder::Delete(int p) {
    if (nodes_[p].parent == kNil) return;
    int q;
    if (nodes_[p].right == kNil) {
        q = nodes_[p].left;
    } else if (nodes_[p].left == kNil) {
        q = nodes_[p].right;
    } else {
        // With two children, p is replaced by the rightmost node of its left subtree, which first
        // hands its own left child to its parent.
        q = nodes_[p].left;
        if (nodes_[q].right != kNil) {
            while (nodes_[q].right != kNil) q = nodes_[q].right;
            LinkTo(q) = nodes_[q].left;
            nodes_[nodes_[q].left].parent = nodes_[q].parent;
            nodes_[q].left = nodes_[p].left;
            nodes_[nodes_[p].left].parent = q;
        }
        nodes_[q].right = nodes_[p].right;
        nodes_[nodes_[p].right].parent = q;
    }
    nodes_[q].parent = nodes_[p].parent;
    LinkTo(p) = q;
    nodes_[p].parent = kNil;
}

std::vector<uint8_t> PlainLzssEncoder::Encode(const std::vector<uint8_t>& input) {
    const std::size_t n = input.size();
    if (n <= 16) return {};
    // The F-1 extra slots mirror the ring's start, so a compare at r+i never wraps.
    ring_.assign(N + F - 1, 0);
    nodes_.assign(N + 257, Node{kNil, kNil, kNil});
    std::vector<uint8_t> body;
    std::vector<uint8_t> group{0};
    unsigned mask = 1;
    int s = 0;
    // The look-ahead starts F bytes before the ring's end. The slots behind it hold zeros, and
    // inserting the F positions before r lets early input match them.
    int r = N - F;
    std::size_t next = 0;
    int len = 0;
    auto put = [&](int at, uint8_t c) {
        ring_[at] = c;
        if (at < F - 1) ring_[at + N] = c;
    };
    for (; len < F && next < n; ++len) put(r + len, input[next++]);
    for (int i = 1; i <= F; ++i) Insert(r - i);
    Insert(r);
    while (len > 0) {
        if (length_ > len) length_ = len;
        // Matches of 1 or 2 bytes go out as one literal with its flag bit set. Flag bits fill from
        // the lowest, eight items per group.
        if (length_ <= 2) {
            length_ = 1;
            group[0] |= mask;
            group.push_back(ring_[r]);
        } else {
            group.push_back(static_cast<uint8_t>(position_));
            // For example, position 0x9C4 with length 7 gives 0xC4 then 0x94: the top four bits of
            // the position over length minus 3.
            group.push_back(static_cast<uint8_t>(((position_ >> 4) & 0xF0) | (length_ - 3)));
        }
        mask = (mask << 1) & 0xFF;
        if (mask == 0) {
            body.insert(body.end(), group.begin(), group.end());
            // Output that is not at least 8 bytes shorter than the input counts as incompressible
            // and is returned empty.
            if (body.size() >= n - 8) return {};
            group.assign(1, 0);
            mask = 1;
        }
        const int advance = length_;
        int i = 0;
        for (; i < advance && next < n; ++i) {
            Delete(s);
            put(s, input[next++]);
            s = (s + 1) % N;
            r = (r + 1) % N;
            Insert(r);
        }
        // Once the input is spent, the look-ahead shrinks by one per step, and no position is
        // inserted after it empties.
        for (; i < advance; ++i) {
            Delete(s);
            s = (s + 1) % N;
            r = (r + 1) % N;
            if (--len != 0) Insert(r);
        }
    }
    if (group.size() > 1) body.insert(body.end(), group.begin(), group.end());
    if (body.size() >= n - 8) return {};
    return body;
}
