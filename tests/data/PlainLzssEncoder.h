#pragma once
#include <cstdint>
#include <vector>

// The encoder written the slow, obvious way, straight from the format: one
// walk from the root per string, byte-by-byte comparisons. It is the yardstick
// the codec's faster match finder must agree with byte for byte.
class PlainLzssEncoder {
public:
    // The body, or nothing when the input is not compressible.
    std::vector<uint8_t> Encode(const std::vector<uint8_t>& input);

private:
    struct Node {
        int parent;
        int left;
        int right;
    };
    void Insert(int r);
    void Delete(int p);
    int& LinkTo(int p);

    std::vector<uint8_t> ring_;
    std::vector<Node> nodes_;  // 4096 ring positions, then 256 roots
    int position_ = 0;
    int length_ = 0;
};
