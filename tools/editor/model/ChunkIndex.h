#pragma once
#include <cstdint>
#include <map>
#include <string>

// The first chunk of every key in a chunk stream, pointing into the stream
// (which must outlive the index). A stream cut inside a chunk keeps the
// chunks before the cut.
class ChunkIndex {
public:
    struct Data {
        const uint8_t* bytes = nullptr;
        uint32_t size = 0;
        bool Found() const { return bytes != nullptr; }
        std::string Text() const { return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string(); }
    };

    ChunkIndex(const uint8_t* stream, uint32_t size);
    Data Find(uint32_t key) const;

private:
    std::map<uint32_t, Data> chunks_;
};
