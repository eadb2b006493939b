// Prints the chunks of a container file, stored or compressed, one line
// each ("KEY size checksum"), sorted, so that scripts can tell whether two
// files hold the same chunks in whatever order and compression.
#include <cstdio>
#include <string>

#include "data/ChunkFile.h"
#include "tests/support/ChunkBytes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hz_chunk_list FILE\n");
        return 2;
    }
    ChunkFile file;
    if (file.Load(argv[1]) != 0) {
        std::fprintf(stderr, "hz_chunk_list: %s is not a container file\n", argv[1]);
        return 1;
    }
    for (const auto& [key, data] : chunk_bytes::SortedChunks(file.Stream())) {
        // FNV-1a over the data.
        uint64_t hash = 14695981039346656037ull;
        for (uint8_t byte : data) hash = (hash ^ byte) * 1099511628211ull;
        const char name[5] = {static_cast<char>(key), static_cast<char>(key >> 8), static_cast<char>(key >> 16),
                              static_cast<char>(key >> 24), 0};
        std::printf("%s %zu %016llx\n", name, data.size(), static_cast<unsigned long long>(hash));
    }
    return 0;
}
