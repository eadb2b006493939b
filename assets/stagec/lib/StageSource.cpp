/*
 * Turns a legend file, a collection.txt and the stage files it lists into the chunks of a stage
 * collection, and writes a finished collection back out as an editor project. Compile reads the
 * legend first, then each collection line in turn, handing every "stage:" line to CompileStage,
 * which adds that stage and its layers to one shared StageCollectionBuilder; chip sheets, hits and
 * Build come only after the last line. EditorStream and SaveProject read a built ChunkFile and
 * need no builder. Each failure stops at once with false and a message naming the file and, where
 * known, the 1-based line.
 */
#include "assets/stagec/lib/StageSource.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "assets/compiler/Backdrops.h"
#include "assets/stagec/lib/ChipArt.h"
#include "data/ChunkFile.h"
#include "data/StageCollection.h"

namespace stage_source {
namespace {

// The size given to a layer a stage leaves without a map, equal to the smallest map size
// CompileStage accepts.
constexpr uint8_t kEmptyLayerWidth = 10;
constexpr uint8_t kEmptyLayerHeight = 7;

using Legend = std::array<std::map<char, uint8_t>, kMapLayers>;

// Only carriage returns are dropped, so CR LF files read like LF files; trailing spaces stay and
// count toward a map row's width.
std::string TrimRight(std::string line) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool ReadLines(const std::string& fileName, std::vector<std::string>& lines, std::string& error) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    lines.clear();
    for (std::string line; std::getline(in, line);) lines.push_back(TrimRight(line));
    return true;
}

// Little-endian packing: text[0] becomes the low byte and text[3] the high byte; text needs at
// least four readable characters.
uint32_t KeyOf(const char* text) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) | static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// Turns a 0-based line index into a 1-based prefix: index 0 in "a.txt" gives "a.txt:1: ".
std::string Where(const std::string& fileName, size_t line) { return fileName + ":" + std::to_string(line + 1) + ": "; }

// Each line that is not blank and does not start with ';' maps one character of one layer to a
// cell, e.g. "1 # 37" sets legend[1]['#'] = 37. Layers 0 and 2 take only cells below kChipCount,
// layer 1 any 0-255; a character given twice for a layer keeps its last cell.
bool ReadLegend(const std::string& fileName, Legend& legend, std::string& error) {
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines, error)) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == ';') continue;
        // The guard keeps substr from throwing on a line shorter than four characters; the size
        // check below then rejects such a line.
        std::istringstream fields(line.substr(line.size() > 4 ? 4 : line.size()));
        int cell = -1;
        fields >> cell;
        // Positions are fixed: layer digit, space, the mapped character, space, then the number;
        // cell stays -1 and fails here when no number follows.
        if (line.size() < 5 || line[0] < '0' || line[0] > '2' || line[1] != ' ' || line[3] != ' ' || cell < 0 ||
            cell > 255 || (line[0] != '1' && cell >= kChipCount)) {
            error = Where(fileName, i) + "expected \"<layer> <char> <cell>\"";
            return false;
        }
        legend[line[0] - '0'][line[2]] = static_cast<uint8_t>(cell);
    }
    return true;
}

// "key: value" or nothing.
bool Field(const std::string& line, const std::string& key, std::string& value) {
    // The key must be followed directly by ':', so "title" matches "title: Foo" but not "titles:
    // Foo"; one space after the colon is dropped, giving "Foo".
    if (line.compare(0, key.size() + 1, key + ":") != 0) return false;
    value = line.substr(key.size() + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    return true;
}

// The whole text must be the number: "12" passes, while "12 " or "12x" stops short of eof and
// fails; both bounds are inclusive.
bool ReadNumber(const std::string& text, int low, int high, int& number) {
    std::istringstream in(text);
    return (in >> number) && in.eof() && number >= low && number <= high;
}

// The backdrop layer scrolls at half the speed of the play layer: it is half
// as much larger than the screen.
void AddBackdrop(StageCollectionBuilder& builder, int stage, Backdrop backdrop, size_t playWidth, size_t playHeight) {
    // Integer division: a 30 x 20 play layer gives 10 + 21 / 2 = 20 by 7 + 14 / 2 = 14, and the
    // smallest 10 x 7 play layer gives 10 x 7.
    const int width = 10 + (static_cast<int>(playWidth) - 9) / 2, height = 7 + (static_cast<int>(playHeight) - 6) / 2;
    builder.SetLayerCells(stage, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(height),
                          BackdropCells(backdrop, width, height));
}

// Before the first "[layerN]" heading only blank lines, ';' lines, "title:" and "backdrop:" are
// allowed; after it every non-blank line, even one starting with ';', is a map row of the current
// layer, so settings must come first. A repeated heading appends rows to that layer and moves its
// reported line to the later heading.
bool CompileStage(const std::string& fileName, const Legend& legend, StageCollectionBuilder& builder,
                  std::string& error) {
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines, error)) return false;
    std::string title;
    Backdrop backdrop = Backdrop::kMeadow;
    bool hasBackdrop = false;
    std::vector<std::string> rows[kMapLayers];
    int layer = -1;
    size_t layerLine[kMapLayers] = {};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string value;
        if (line.size() == 8 && line.compare(0, 6, "[layer") == 0 && line[6] >= '0' && line[6] <= '2' &&
            line[7] == ']') {
            layer = line[6] - '0';
            layerLine[layer] = i;
        } else if (layer >= 0 && !line.empty()) {
            rows[layer].push_back(line);
        } else if (layer < 0 && Field(line, "title", value)) {
            title = value;
        } else if (layer < 0 && Field(line, "backdrop", value)) {
            if (!FindBackdrop(value, backdrop)) {
                error = Where(fileName, i) + "no backdrop \"" + value + "\"";
                return false;
            }
            hasBackdrop = true;
        } else if (!line.empty() && line[0] != ';') {
            error = Where(fileName, i) + "expected \"title:\" or a layer heading";
            return false;
        }
    }
    // Layer 1 is required; a backdrop's size is derived from it.
    if (rows[1].empty()) {
        error = fileName + ": no [layer1] map";
        return false;
    }
    if (hasBackdrop && !rows[0].empty()) {
        error = fileName + ": a backdrop and a [layer0] map";
        return false;
    }
    const int stage = builder.AddStage(title, {});
    for (int l = 0; l < kMapLayers; ++l) {
        if (rows[l].empty()) {
            // Every collection names a sheet for each layer, so the editor
            // writes each layer: one without a map is its empty 10 x 7.
            if (!(l == 0 && hasBackdrop))
                builder.SetLayerCells(stage, l, kEmptyLayerWidth, kEmptyLayerHeight,
                                      std::vector<uint8_t>(kEmptyLayerWidth * kEmptyLayerHeight, 0));
            continue;
        }
        // The first row sets the width every row must match; the 255 limits keep both sizes within
        // the uint8_t that SetLayerCells takes.
        const size_t width = rows[l][0].size();
        if (width < 10 || width > 255 || rows[l].size() < 7 || rows[l].size() > 255) {
            error = Where(fileName, layerLine[l]) + "a layer is 10-255 cells wide and 7-255 high";
            return false;
        }
        // Cells are row-major, top row first, each character replaced by its layer's legend cell.
        std::vector<uint8_t> cells;
        for (size_t y = 0; y < rows[l].size(); ++y) {
            if (rows[l][y].size() != width) {
                error = Where(fileName, layerLine[l] + 1 + y) + "row of another width";
                return false;
            }
            for (char c : rows[l][y]) {
                const auto found = legend[l].find(c);
                if (found == legend[l].end()) {
                    error = Where(fileName, layerLine[l] + 1 + y) + "'" + c + "' is not in the legend";
                    return false;
                }
                cells.push_back(found->second);
            }
        }
        builder.SetLayerCells(stage, l, static_cast<uint8_t>(width), static_cast<uint8_t>(rows[l].size()),
                              std::move(cells));
    }
    // Layer 0 was skipped above when a backdrop is named, and is filled here once layer 1's size
    // is known.
    if (hasBackdrop) AddBackdrop(builder, stage, backdrop, rows[1][0].size(), rows[1].size());
    return true;
}

} // namespace

// Lines apply in order: a repeated "style:" keeps the last, and each "stage:" compiles its file at
// once, relative to folder, so stages keep file order. A known key with a bad value, such as
// "tries: 0" or "style: other", fails the whole condition and reaches the error branch, as does a
// "stage:" beyond kMaxStages.
bool Compile(const std::string& folder, const std::string& legendFile, ChunkFile& collection,
             std::string& error) {
    Legend legend;
    if (!ReadLegend(legendFile, legend, error)) return false;
    const std::string fileName = folder + "/collection.txt";
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines, error)) return false;
    StageCollectionBuilder builder;
    chip_art::Style style = chip_art::Style::kMeadow;
    int stages = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string value;
        int number = 0;
        if (line.empty() || line[0] == ';') continue;
        if (Field(line, "title", value)) builder.SetText(CollectionText::kTitle, value);
        else if (Field(line, "author", value)) builder.SetText(CollectionText::kAuthor, value);
        else if (Field(line, "comment", value)) builder.SetText(CollectionText::kComment, value);
        else if (Field(line, "ending", value)) builder.SetText(CollectionText::kEnding, value);
        else if (Field(line, "tries", value) && ReadNumber(value, 1, 100, number)) builder.SetTries(number);
        else if (Field(line, "penalty", value) && ReadNumber(value, 10, 999, number)) builder.SetPenalty(number);
        else if (Field(line, "style", value) && (value == "meadow" || value == "frost"))
            style = value == "frost" ? chip_art::Style::kFrost : chip_art::Style::kMeadow;
        else if (Field(line, "stage", value) && stages < kMaxStages) {
            if (!CompileStage(folder + "/" + value, legend, builder, error)) return false;
            ++stages;
        } else {
            error = Where(fileName, i) + "not a collection setting (or a value out of range)";
            return false;
        }
    }
    if (stages == 0) {
        error = fileName + ": no stages";
        return false;
    }
    // Sheets and hits are set once, after every stage, with whichever style was read last.
    for (int layer = 0; layer < kMapLayers; ++layer)
        builder.SetChipImage(layer, chip_art::SheetFileName(layer, style), chip_art::Sheet(layer, style));
    builder.SetHits(chip_art::HitTable());
    builder.Build(collection);
    return true;
}

// Each chunk goes out as its size and key, both 32-bit little-endian, then its bytes, so a 5-byte
// chunk takes 13 bytes. The order is fixed: seven collection keys, then the four keys of each
// stage index through StageKey, then the sheet and hit keys; keys the collection lacks are skipped
// with nothing in their place.
std::vector<uint8_t> EditorStream(const ChunkFile& collection) {
    std::vector<uint32_t> order;
    for (const char* key : {"TITL", "AUTH", "DESC", "ENDM", "REST", "PNLT", "STGC"})
        order.push_back(KeyOf(key));
    const int stages = StageCollection(collection).StageCount();
    for (int stage = 0; stage < stages; ++stage)
        for (const char* key : {"TL00", "M000", "M100", "M200"})
            order.push_back(StageKey(KeyOf(key), stage));
    for (const char* key : {"MCF0", "MCD0", "MCF1", "MCD1", "MCF2", "MCD2", "HITS"})
        order.push_back(KeyOf(key));

    std::vector<uint8_t> stream;
    for (uint32_t key : order) {
        uint32_t size = 0;
        const uint8_t* data = collection.Find(key, &size);
        if (data == nullptr) continue;
        AppendLe32(stream, size);
        AppendLe32(stream, key);
        stream.insert(stream.end(), data, data + size);
    }
    return stream;
}

// The stream's size is passed as both sizes; failing to open or to write gives 3.
int SaveProject(const ChunkFile& collection, const std::string& fileName) {
    const std::vector<uint8_t> stream = EditorStream(collection);
    const std::vector<uint8_t> file =
        ChunkFile::MakeContainer(static_cast<uint32_t>(stream.size()), stream.data(), static_cast<uint32_t>(stream.size()));
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) return 3;
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return out.good() ? 0 : 3;
}

} // namespace stage_source
