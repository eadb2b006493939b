#pragma once
#include "data/ChunkFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A per-stage key: the prefix key with both digits "00" (e.g. "M100") and
// the stage number as two upper-case hexadecimal digits in its last two
// characters, so stage 10 of "M100" is "M10A".
uint32_t StageKey(uint32_t prefixKey, int stage);

constexpr int kMaxStages = 100;
constexpr int kMapLayers = 3;
constexpr int kChipCount = 240;
using HitTable = std::array<uint8_t, kChipCount>;

// Chips 0..239 of the default table: column 0 nothing, column 1 solid on
// every side, the other columns spikes; ordinary friction everywhere.
HitTable DefaultHitTable();

// One map layer as stored. A chunk shorter than its width and height call
// for holds fewer cells than width * height; Cell reads those as 0.
struct MapLayer {
    bool present = false;
    int width = 0;
    int height = 0;
    const uint8_t* cells = nullptr; // row by row from the top
    uint32_t storedCells = 0;       // at most width * height

    bool IsComplete() const { return storedCells == static_cast<uint32_t>(width * height); }
    // 0 outside the map and for cells the chunk does not hold.
    uint8_t Cell(int x, int y) const;
};

// Where a layer's chip image comes from: the image bytes carried in the
// collection first, else the named file (CP932, as stored).
struct ChipImageSource {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    std::string fileName;
};

enum class CollectionText { kTitle, kAuthor, kComment, kEnding };

// The typed view of a loaded stage collection; every chunk is optional and
// reads as its default when absent. The ChunkFile must outlive the view.
class StageCollection {
public:
    explicit StageCollection(const ChunkFile& file) : file_(file) {}

    // CP932 bytes as stored, cut to what the game shows (255 or 256 bytes,
    // never inside a double-byte character).
    std::string Text(CollectionText which) const;
    std::string TextUtf8(CollectionText which) const;
    std::string StageTitle(int stage) const;
    std::string StageTitleUtf8(int stage) const;

    int Tries() const;      // 4 when absent
    int Penalty() const;    // 100 when absent
    int StageCount() const; // 1 when absent

    MapLayer Layer(int stage, int layer) const;
    ChipImageSource ChipImage(int layer) const;
    HitTable Hits() const;

private:
    std::string StoredText(uint32_t key, size_t limit) const;

    const ChunkFile& file_;
};

// Builds a collection in memory the way the editor writes one, from text
// rows: tests make small stages with it. Layer-1 legend:
//   ' ' '.' empty   '#' solid chip 1   '^' spike chip 2
//   'P' player start   'B' banana   'N' needle   'G' 'g' gear springs
//   '|' wind stopper   '<' '>' wind sources   'F' Mr Frame   'E' eel pitcher
//   'I' ice   'f' fire   '1' '2' '3' needle kinds 1-3
// Any other character stands for itself as a byte value.
class StageCollectionBuilder {
public:
    // Texts are given in UTF-8 and stored as CP932.
    StageCollectionBuilder& SetText(CollectionText which, std::string_view utf8);
    StageCollectionBuilder& SetTries(int tries);
    StageCollectionBuilder& SetPenalty(int penalty);
    StageCollectionBuilder& SetChipImage(int layer, std::string_view fileName, std::vector<uint8_t> bytes);
    StageCollectionBuilder& SetHits(std::vector<uint8_t> hits);

    // Adds a stage with its layer-1 rows (all of one length) and returns
    // its number.
    int AddStage(std::string_view titleUtf8, const std::vector<std::string>& layer1Rows);
    void SetLayer(int stage, int layer, const std::vector<std::string>& rows);
    void SetLayerCells(int stage, int layer, uint8_t width, uint8_t height, std::vector<uint8_t> cells);

    static uint8_t CellFromChar(char c);

    // Enters every chunk into file (after clearing it).
    void Build(ChunkFile& file) const;

private:
    struct Stage {
        std::string title; // CP932
        std::vector<uint8_t> layers[kMapLayers]; // chunk bytes, empty when absent
    };
    struct ChipImage {
        std::string fileName; // CP932
        std::vector<uint8_t> bytes;
    };

    std::string texts_[4];
    int tries_ = 4;
    int penalty_ = 100;
    std::vector<Stage> stages_;
    ChipImage chipImages_[kMapLayers];
    std::vector<uint8_t> hits_;
};
