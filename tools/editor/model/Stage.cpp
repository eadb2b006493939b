/*
 * Gives a stage its per-layer scroll rates and its chunk keys, and reads and writes it in a
 * project chunk stream. Load and Write use the same keys from GetChunkType: TL for the title and
 * M0 to M2 for the layers, each tagged with the stage index.
 */
#include "tools/editor/model/Stage.h"

#include "data/TextCodec.h"
#include "tools/editor/model/ChunkWriter.h"

namespace {

// With middle width 30, layer width 20 and fitting 10, the rate is (20 - 10) / (30 - 10) = 0.5; a
// middle layer no larger than fitting gives 1.
double Magnification(int layerSize, int middleSize, int fitting) {
    if (middleSize <= fitting) return 1.0;
    return static_cast<double>(layerSize - fitting) / (middleSize - fitting);
}

} // namespace

// Only the middle layer is built with charaExist set, so only it keeps the player start.
clsStage::clsStage() : layers_{clsMapData(false), clsMapData(true), clsMapData(false)} {}

double clsStage::GetMagnificationX(int layer) const {
    if (layer == kMiddle) return 1.0;
    return Magnification(GetWidth(layer), GetWidth(kMiddle), clsMapData::kDefaultWidth);
}

double clsStage::GetMagnificationY(int layer) const {
    if (layer == kMiddle) return 1.0;
    return Magnification(GetHeight(layer), GetHeight(kMiddle), clsMapData::kDefaultHeight);
}

uint32_t clsStage::GetChunkType(const std::string& prefix, int index) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Prefix M1 and index 26 (0x1A) give the characters M, 1, 1, A. A prefix shorter than two
    // characters is padded with spaces, and only the index's low 8 bits count.
    const char text[4] = {prefix.size() > 0 ? prefix[0] : ' ', prefix.size() > 1 ? prefix[1] : ' ',
                          kHex[(index >> 4) & 0x0F], kHex[index & 0x0F]};
    uint32_t key = 0;
    for (int i = 3; i >= 0; --i) key = key << 8 | static_cast<uint8_t>(text[i]);
    return key;
}

void clsStage::Load(const ChunkIndex& chunks, int index) {
    const ChunkIndex::Data title = chunks.Find(GetChunkType("TL", index));
    title_ = Cp932ToUtf8(title.Text());
    static const char* const kPrefixes[kLayers] = {"M0", "M1", "M2"};
    for (int layer = 0; layer < kLayers; ++layer) {
        const ChunkIndex::Data data = chunks.Find(GetChunkType(kPrefixes[layer], index));
        layers_[layer].Load(data.bytes, data.size);
    }
}

void clsStage::Write(std::vector<uint8_t>& stream, int index, bool lowerHasImage, bool upperHasImage) const {
    if (!title_.empty()) AppendChunk(stream, GetChunkType("TL", index), Utf8ToCp932(title_));
    if (lowerHasImage) AppendChunk(stream, GetChunkType("M0", index), layers_[0].Chunk());
    AppendChunk(stream, GetChunkType("M1", index), layers_[1].Chunk());
    if (upperHasImage) AppendChunk(stream, GetChunkType("M2", index), layers_[2].Chunk());
}
