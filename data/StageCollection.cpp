/*
 * Maps a stage collection onto ChunkFile chunks keyed by four-character codes. StageCollection
 * looks chunks up on demand and returns defaults for absent ones; per-stage chunks put the stage
 * number into the key through StageKey. StageCollectionBuilder gathers texts, settings, layers and
 * chip images; Build clears a ChunkFile and writes every non-empty piece. It leaves out settings
 * equal to the reader's defaults, since reading them back gives the same value.
 */
#include "data/StageCollection.h"

#include "data/TextCodec.h"

#include <algorithm>

namespace {

// Indexed by CollectionText (title, author, comment, ending), pairing each key with its limit in
// kTextLimits.
constexpr uint32_t kTextKeys[] = {MakeChunkKey("TITL"), MakeChunkKey("AUTH"), MakeChunkKey("DESC"),
                                  MakeChunkKey("ENDM")};
constexpr size_t kTextLimits[] = {255, 256, 256, 255};
constexpr size_t kNameLimit = 255;
constexpr uint32_t kLayerKeys[kMapLayers] = {MakeChunkKey("M000"), MakeChunkKey("M100"), MakeChunkKey("M200")};
constexpr uint32_t kChipDataKeys[kMapLayers] = {MakeChunkKey("MCD0"), MakeChunkKey("MCD1"), MakeChunkKey("MCD2")};
constexpr uint32_t kChipFileKeys[kMapLayers] = {MakeChunkKey("MCF0"), MakeChunkKey("MCF1"), MakeChunkKey("MCF2")};
constexpr uint32_t kStageTitleKey = MakeChunkKey("TL00");
constexpr uint32_t kTriesKey = MakeChunkKey("REST");
constexpr uint32_t kPenaltyKey = MakeChunkKey("PNLT");
constexpr uint32_t kStageCountKey = MakeChunkKey("STGC");
constexpr uint32_t kHitsKey = MakeChunkKey("HITS");
constexpr int kDefaultTries = 4;
constexpr int kDefaultPenalty = 100;
constexpr int kDefaultStageCount = 1;

// Added to the digit '0' already in the key: 0-9 stay digits, and 10 becomes 17, which turns '0'
// into 'A' in ASCII.
uint32_t HexDigitOffset(uint32_t digit) { return digit >= 10 ? digit + 7 : digit; }

bool IsValidLayer(int layer) { return layer >= 0 && layer < kMapLayers; }

// The stored bytes cut to at most limit bytes without splitting a
// double-byte character.
std::string CutText(const uint8_t* data, uint32_t size, size_t limit) {
    // Text already within the limit is returned whole.
    std::string_view stored(reinterpret_cast<const char*>(data), size);
    if (stored.size() <= limit)
        return std::string(stored);
    size_t end = 0;
    // Advances one whole character at a time while it still fits: with limit 255 and a double-byte
    // character starting at 254, the cut falls at 254.
    while (end + Cp932CharLength(stored, end) <= limit)
        end += Cp932CharLength(stored, end);
    return std::string(stored.substr(0, end));
}

std::vector<uint8_t> LayerChunk(uint8_t width, uint8_t height, const std::vector<uint8_t>& cells) {
    std::vector<uint8_t> chunk{width, height};
    chunk.insert(chunk.end(), cells.begin(), cells.end());
    return chunk;
}

} // namespace

uint32_t StageKey(uint32_t prefixKey, int stage) {
    // Only the low byte counts, so stage 256 shares stage 0's key. The low digit goes into the top
    // byte, which holds the fourth character: stage 10 (0x0A) adds 17 there and 0 to the third
    // character, so "M100" becomes "M10A".
    uint32_t number = static_cast<uint32_t>(stage) & 0xFF;
    return prefixKey + (HexDigitOffset(number & 0x0F) << 24) + (HexDigitOffset(number >> 4) << 16);
}

HitTable DefaultHitTable() {
    HitTable table{};
    for (int chip = 0; chip < kChipCount; ++chip) {
        // The pattern repeats every 16 chips: chip 17 is column 1 and gets 15, and chip 32 is
        // column 0 and gets 0.
        int column = chip % 16;
        table[chip] = column == 0 ? 0 : column == 1 ? 15 : 16;
    }
    return table;
}

uint8_t MapLayer::Cell(int x, int y) const {
    // The bounds check comes first, so the index below is never built from negative coordinates.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    uint32_t index = static_cast<uint32_t>(y * width + x);
    // Cells beyond what the chunk holds read as 0.
    return index < storedCells ? cells[index] : 0;
}

std::string StageCollection::StoredText(uint32_t key, size_t limit) const {
    uint32_t size = 0;
    const uint8_t* data = file_.Find(key, &size);
    // An absent chunk reads as an empty string.
    return data ? CutText(data, size, limit) : std::string();
}

std::string StageCollection::Text(CollectionText which) const {
    size_t index = static_cast<size_t>(which);
    return StoredText(kTextKeys[index], kTextLimits[index]);
}

std::string StageCollection::TextUtf8(CollectionText which) const { return Cp932ToUtf8(Text(which)); }

std::string StageCollection::StageTitle(int stage) const {
    return StoredText(StageKey(kStageTitleKey, stage), kNameLimit);
}

std::string StageCollection::StageTitleUtf8(int stage) const { return Cp932ToUtf8(StageTitle(stage)); }

int StageCollection::Tries() const {
    const uint8_t* data = file_.Find(kTriesKey);
    // Only the first byte is read, so the value is 0-255.
    return data ? data[0] : kDefaultTries;
}

int StageCollection::Penalty() const {
    uint32_t size = 0;
    const uint8_t* data = file_.Find(kPenaltyKey, &size);
    if (!data)
        return kDefaultPenalty;
    // Two bytes are little-endian ({0x2C, 0x01} gives 300); a one-byte chunk gives just that byte.
    return data[0] | (size >= 2 ? data[1] << 8 : 0);
}

int StageCollection::StageCount() const {
    const uint8_t* data = file_.Find(kStageCountKey);
    return data ? data[0] : kDefaultStageCount;
}

MapLayer StageCollection::Layer(int stage, int layer) const {
    MapLayer map;
    if (!IsValidLayer(layer))
        return map;
    uint32_t size = 0;
    const uint8_t* data = file_.Find(StageKey(kLayerKeys[layer], stage), &size);
    if (!data)
        return map;
    // A found chunk is present even when it is too short for cells; a 1-byte chunk gives height 0.
    map.present = true;
    map.width = data[0];
    map.height = size >= 2 ? data[1] : 0;
    if (size > 2) {
        map.cells = data + 2;
        // Capped at width * height, so extra bytes are ignored. A 10x3 layer with 25 cell bytes
        // gets 25 and is not complete.
        map.storedCells = std::min<uint32_t>(size - 2, static_cast<uint32_t>(map.width * map.height));
    }
    return map;
}

ChipImageSource StageCollection::ChipImage(int layer) const {
    ChipImageSource source;
    if (!IsValidLayer(layer))
        return source;
    // size is forced to 0 when the chunk is absent, so data and size always agree.
    source.data = file_.Find(kChipDataKeys[layer], &source.size);
    if (!source.data)
        source.size = 0;
    source.fileName = StoredText(kChipFileKeys[layer], kNameLimit);
    return source;
}

HitTable StageCollection::Hits() const {
    HitTable table = DefaultHitTable();
    uint32_t size = 0;
    const uint8_t* data = file_.Find(kHitsKey, &size);
    if (data)
        std::copy_n(data, std::min<uint32_t>(size, kChipCount), table.begin());
    return table;
}

StageCollectionBuilder& StageCollectionBuilder::SetText(CollectionText which, std::string_view utf8) {
    texts_[static_cast<size_t>(which)] = Utf8ToCp932(utf8);
    return *this;
}

StageCollectionBuilder& StageCollectionBuilder::SetTries(int tries) {
    tries_ = tries;
    return *this;
}

StageCollectionBuilder& StageCollectionBuilder::SetPenalty(int penalty) {
    penalty_ = penalty;
    return *this;
}

StageCollectionBuilder& StageCollectionBuilder::SetChipImage(int layer, std::string_view fileName,
                                                             std::vector<uint8_t> bytes) {
    // An invalid layer is silently ignored.
    if (IsValidLayer(layer))
        chipImages_[layer] = {Utf8ToCp932(fileName), std::move(bytes)};
    return *this;
}

StageCollectionBuilder& StageCollectionBuilder::SetHits(std::vector<uint8_t> hits) {
    hits_ = std::move(hits);
    return *this;
}

int StageCollectionBuilder::AddStage(std::string_view titleUtf8, const std::vector<std::string>& layer1Rows) {
    // The new stage's number is its index before the push; only layer 1 is filled.
    int stage = static_cast<int>(stages_.size());
    stages_.push_back({Utf8ToCp932(titleUtf8), {}});
    SetLayer(stage, 1, layer1Rows);
    return stage;
}

void StageCollectionBuilder::SetLayer(int stage, int layer, const std::vector<std::string>& rows) {
    size_t width = 0;
    // The width is the longest row, and shorter rows are padded with 0. Both sides are capped at
    // 255 because each is stored in one byte, so extra rows and columns are dropped.
    for (const std::string& row : rows)
        width = std::max(width, row.size());
    width = std::min<size_t>(width, 255);
    size_t height = std::min<size_t>(rows.size(), 255);
    std::vector<uint8_t> cells(width * height, 0);
    for (size_t y = 0; y < height; ++y) {
        // Rows {"#P", "#"} give width 2, height 2 and cells {1, 240, 1, 0}.
        for (size_t x = 0; x < std::min(width, rows[y].size()); ++x)
            cells[y * width + x] = CellFromChar(rows[y][x]);
    }
    SetLayerCells(stage, layer, static_cast<uint8_t>(width), static_cast<uint8_t>(height), std::move(cells));
}

void StageCollectionBuilder::SetLayerCells(int stage, int layer, uint8_t width, uint8_t height,
                                           std::vector<uint8_t> cells) {
    // A stage at or beyond kMaxStages is ignored, and stages skipped over are created empty.
    if (stage < 0 || stage >= kMaxStages || !IsValidLayer(layer))
        return;
    if (static_cast<size_t>(stage) >= stages_.size())
        stages_.resize(stage + 1);
    // Stored as width, height and then the cells, the layout that Layer reads back.
    stages_[stage].layers[layer] = LayerChunk(width, height, cells);
}

uint8_t StageCollectionBuilder::CellFromChar(char c) {
    switch (c) {
    case ' ': case '.': return 0;
    case '#': return 1;
    case '^': return 2;
    case 'P': return 240;
    case 'B': return 241;
    case 'N': return 242;
    case 'G': return 243;
    case 'g': return 244;
    case '|': return 245;
    case '<': return 246;
    case '>': return 247;
    case 'F': return 248;
    case 'E': return 249;
    case 'I': return 250;
    case 'f': return 251;
    case '1': return 252;
    case '2': return 253;
    case '3': return 254;
    // Unlisted characters pass through as their own byte value.
    default: return static_cast<uint8_t>(c);
    }
}

void StageCollectionBuilder::Build(ChunkFile& file) const {
    file.Clear();
    auto setBytes = [&file](uint32_t key, const void* data, size_t size) {
        // Pieces of size 0 write no chunk, so an empty title or layer reads back as absent.
        if (size > 0)
            file.SetChunk(key, static_cast<uint32_t>(size), data);
    };
    for (size_t i = 0; i < std::size(kTextKeys); ++i)
        setBytes(kTextKeys[i], texts_[i].data(), texts_[i].size());
    // The default is left out; a value above 255 keeps only its low byte.
    if (tries_ != kDefaultTries) {
        uint8_t tries = static_cast<uint8_t>(tries_);
        setBytes(kTriesKey, &tries, 1);
    }
    if (penalty_ != kDefaultPenalty) {
        // Little-endian, as Penalty reads it.
        uint8_t penalty[2] = {static_cast<uint8_t>(penalty_), static_cast<uint8_t>(penalty_ >> 8)};
        setBytes(kPenaltyKey, penalty, 2);
    }
    // The count is written only when it differs from 1, so an empty builder writes a count of 0.
    if (stages_.size() != static_cast<size_t>(kDefaultStageCount)) {
        uint8_t count = static_cast<uint8_t>(stages_.size());
        setBytes(kStageCountKey, &count, 1);
    }
    for (size_t stage = 0; stage < stages_.size(); ++stage) {
        const Stage& s = stages_[stage];
        setBytes(StageKey(kStageTitleKey, static_cast<int>(stage)), s.title.data(), s.title.size());
        for (int layer = 0; layer < kMapLayers; ++layer)
            setBytes(StageKey(kLayerKeys[layer], static_cast<int>(stage)), s.layers[layer].data(),
                     s.layers[layer].size());
    }
    for (int layer = 0; layer < kMapLayers; ++layer) {
        const ChipImage& image = chipImages_[layer];
        setBytes(kChipFileKeys[layer], image.fileName.data(), image.fileName.size());
        setBytes(kChipDataKeys[layer], image.bytes.data(), image.bytes.size());
    }
    // Written at whatever length was given; the reader uses at most the first 240 bytes.
    setBytes(kHitsKey, hits_.data(), hits_.size());
}
