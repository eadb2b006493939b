/*
 * Holds a stage collection project: header entries, the stages, each layer's chip image name and
 * picture, and image and hit bytes carried inside the project for when the files are missing.
 * WriteStream turns all of it into a chunk stream. Save writes that stream to a temp file and to
 * the .hzd container, then hands the temp file to the compiler library to build the .hzs.
 * LoadStage reads a .hzd and checks its header, and LoadProjectStream rebuilds entries, stages and
 * images, preferring data-folder files over carried bytes. Messages and input go through the host.
 */
#include "tools/editor/model/StageFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "common/FileReplace.h"
#include "data/ChunkFile.h"
#include "data/DataFolders.h"
#include "data/Paths.h"
#include "data/TextCodec.h"
#include "tools/editor/model/ChunkIndex.h"
#include "tools/editor/model/ChunkWriter.h"
#include "tools/editor/model/DefaultPictures.h"
#include "tools/editor/model/HitFile.h"

namespace {

// Per-layer chunk keys for the chip image's file name, indexed by layer 0 to 2.
constexpr uint32_t kChipFileKeys[clsStage::kLayers] = {MakeChunkKey("MCF0"), MakeChunkKey("MCF1"), MakeChunkKey("MCF2")};
// Per-layer chunk keys for the image bytes carried in the project.
constexpr uint32_t kChipDataKeys[clsStage::kLayers] = {MakeChunkKey("MCD0"), MakeChunkKey("MCD1"), MakeChunkKey("MCD2")};
// A project larger than this is not one the editor wrote (100 stages of
// three 255 x 255 layers and three images stay far below it).
constexpr long kMaxProjectBytes = 256L << 20;

// Returns empty when the file cannot be opened, is empty, is larger than kMaxProjectBytes, or
// cannot be sought.
std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = OpenRegularFile(path);
    if (!file) return bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && size <= kMaxProjectBytes && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(size));
            // Shrunk to the count fread returned, so a short read gives fewer bytes and no zero
            // padding.
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        }
    }
    std::fclose(file);
    return bytes;
}

// Truncates any earlier content; a failure while writing or closing returns false.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

// Compares the last suffix.size() characters byte by byte through std::tolower, so stage.HZD ends
// with .hzd.
bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// The bytes of a data file; empty when no data folder has it.
std::vector<uint8_t> ReadDataFile(const std::string& name) {
    const std::string path = FindDataFile(name);
    return path.empty() ? std::vector<uint8_t>() : ReadWhole(path);
}

// Passed to StoredFileName as its test for a name that exists in a data folder.
bool IsDataFile(const std::string& name) { return !FindDataFile(name).empty(); }

// Loads the file into a throwaway image only to learn whether it loads.
bool IsLoadableImageFile(const std::string& path) {
    ChipImage probe;
    return !path.empty() && probe.LoadInto(path, 1, 1);
}

// A regular file this process may execute.
bool IsExecutableFile(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

// Default pictures are loaded before CreateNewFile because SetMapChipFile falls back to
// defaultChips_ and noChips_.
clsStageFile::clsStageFile(IEditorHost& host, std::string programFolder)
    : host_(host), programFolder_(std::move(programFolder)), compiler_(programFolder_), entries_(MakeHeaderEntries()) {
    LoadDefaultPictures();
    // Never without a stage: a collection starts as a new one.
    CreateNewFile();
}

// The built-in fallbacks are used when the resource pictures are not found or do not load.
void clsStageFile::LoadDefaultPictures() {
    const std::string resource = "resource/";
    auto chips = std::make_shared<ChipImage>();
    if (!chips->LoadInto(FindDataFile(resource + kDefaultChipsFile), kChipImageWidth, kChipImageHeight))
        *chips = FallbackChips();
    defaultChips_ = std::move(chips);
    // Shared by every layer other than the middle one when it has no usable image.
    noChips_ = std::make_shared<const ChipImage>(kChipImageWidth, kChipImageHeight);
    if (!markers_.LoadWithMaskRow(FindDataFile(resource + kMarkersFile), kMarkerCount * kChipSize, kChipSize))
        markers_ = FallbackMarkers();
}

void clsStageFile::CreateNewFile() {
    SetFileName("");
    // Carried bytes are cleared before the images are reset, so a previous project's carried
    // images cannot be picked up.
    carriedImages_ = {};
    carriedHits_ = {};
    for (int layer = 0; layer < clsStage::kLayers; ++layer) SetMapChipFile(layer, "");
    stages_.clear();
    // The collection starts with one empty stage and all header entries at their defaults.
    AddStage();
    InitInfo();
}

void clsStageFile::SetFileName(const std::string& name) {
    fileName_ = name;
    host_.CaptionChanged(Caption());
}

std::string clsStageFile::Caption() const {
    return std::string(kProgramTitle) + " [" + (fileName_.empty() ? "無題" : fileName_) + "]";
}

// Refuses once kMaxStages stages exist.
bool clsStageFile::AddStage() {
    if (GetStageCount() >= kMaxStages) return false;
    stages_.push_back(std::make_unique<clsStage>());
    return true;
}

void clsStageFile::RemoveStage(int index) { TakeStage(index); }

// An index out of range returns null and changes nothing; otherwise ownership passes to the
// caller, who can give the stage back through InsertStage.
std::unique_ptr<clsStage> clsStageFile::TakeStage(int index) {
    if (index < 0 || index >= GetStageCount()) return nullptr;
    std::unique_ptr<clsStage> stage = std::move(stages_[index]);
    stages_.erase(stages_.begin() + index);
    return stage;
}

void clsStageFile::InsertStage(int index, std::unique_ptr<clsStage> stage) {
    // The index is clamped, so an index past the end appends: 9 with 5 stages inserts at 5.
    index = std::clamp(index, 0, GetStageCount());
    stages_.insert(stages_.begin() + index, std::move(stage));
}

// Swaps only when both indices are in range; otherwise nothing changes.
void clsStageFile::SwapStage(int a, int b) {
    if (a < 0 || b < 0 || a >= GetStageCount() || b >= GetStageCount()) return;
    std::swap(stages_[a], stages_[b]);
}

// Matches by pointer identity; -1 when the stage is not in this collection.
int clsStageFile::GetStageNum(const clsStage* stage) const {
    for (int i = 0; i < GetStageCount(); ++i)
        if (stages_[i].get() == stage) return i;
    return -1;
}

void clsStageFile::InitInfo() {
    for (HeaderEntry& entry : entries_) entry.Reset();
}

std::vector<std::string> clsStageFile::GetHeaderList() const {
    std::vector<std::string> keys;
    for (const HeaderEntry& entry : entries_) keys.push_back(entry.keyText);
    return keys;
}

HeaderEntry* clsStageFile::FindEntry(const std::string& key) {
    for (HeaderEntry& entry : entries_)
        if (entry.keyText == key) return &entry;
    return nullptr;
}

const HeaderEntry* clsStageFile::FindEntry(const std::string& key) const {
    return const_cast<clsStageFile*>(this)->FindEntry(key);
}

std::string clsStageFile::GetInfo(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? entry->Value() : std::string();
}

// Unknown keys return kUnknownKey. Text entries are stored only when CheckStoredText returns
// kStored. Number entries must be a whole integer within min..max; otherwise the entry keeps its
// value.
TextResult clsStageFile::SetInfo(const std::string& key, const std::string& value) {
    HeaderEntry* entry = FindEntry(key);
    if (!entry) return TextResult::kUnknownKey;
    if (!entry->HasRange()) {
        const TextResult check = CheckStoredText(value, entry->maxBytes);
        if (check == TextResult::kStored) entry->text = StoredTextForm(value);
        return check;
    }
    int number = 0;
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, number);
    // The whole text must be the number: 12a stops parsing at a, so rest != end, and an empty
    // string is refused.
    if (error != std::errc() || rest != end || value.empty()) return TextResult::kUnchanged;
    if (number < entry->min || number > entry->max) return TextResult::kUnchanged;
    entry->number = number;
    return TextResult::kStored;
}

std::string clsStageFile::GetInfoName(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? entry->name : std::string();
}

std::string clsStageFile::GetInfoDescription(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? entry->description : std::string();
}

int clsStageFile::GetInfoMin(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? entry->min : 0;
}

int clsStageFile::GetInfoMax(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? entry->max : 0;
}

// A copy of the entry, or a default entry for an unknown key; RestoreEntry writes a copy back
// whole.
HeaderEntry clsStageFile::GetEntry(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? *entry : HeaderEntry{};
}

// A key not in the list is ignored.
void clsStageFile::RestoreEntry(const HeaderEntry& entry) {
    if (HeaderEntry* stored = FindEntry(entry.keyText)) *stored = entry;
}

bool clsStageFile::InfoHasRange(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry && entry->HasRange();
}

size_t clsStageFile::InfoMaxBytes(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? entry->maxBytes : 0;
}

// Returns true when the image loaded or the name is empty. The name is kept even when loading
// fails, so a save still records it, while the layer shows the default chips on the middle layer
// and noChips_ elsewhere.
bool clsStageFile::SetMapChipFile(int layer, const std::string& name) {
    if (layer < 0 || layer >= clsStage::kLayers) return false;
    chipFiles_[layer] = name;
    chipImages_[layer] = LoadChipImage(layer, name);
    if (chipImages_[layer]) return true;
    chipImages_[layer] = layer == clsStage::kMiddle ? defaultChips_ : noChips_;
    return name.empty();
}

// An empty name gives null, so SetMapChipFile falls back to the defaults.
std::shared_ptr<const ChipImage> clsStageFile::LoadChipImage(int layer, const std::string& name) const {
    if (name.empty()) return nullptr;
    auto image = std::make_shared<ChipImage>();
    if (image->LoadInto(FindDataFile(name), kChipImageWidth, kChipImageHeight)) return image;
    const Carried& carried = carriedImages_[layer];
    // Carried bytes are used only when they were carried under this same name.
    if (carried.Holds(name) && image->LoadFromBytes(carried.bytes, kChipImageWidth, kChipImageHeight)) return image;
    return nullptr;
}

std::vector<uint8_t> clsStageFile::ChipImageBytes(int layer) const {
    const std::string& name = chipFiles_[layer];
    const Carried& carried = carriedImages_[layer];
    // Carried bytes are saved only while the data-folder file does not load; otherwise the file's
    // current bytes are read, which are empty when no data folder has it.
    if (carried.Holds(name) && !IsLoadableImageFile(FindDataFile(name))) return carried.bytes;
    return ReadDataFile(name);
}

bool clsStageFile::IsLoadableImage(const std::string& name) const { return IsLoadableImageFile(FindDataFile(name)); }

const ChipImage* clsStageFile::GetMapChipDC(int layer) const {
    if (layer < 0 || layer >= clsStage::kLayers) return nullptr;
    return chipImages_[layer].get();
}

// The hit table sits beside the middle layer's image name with .hzh added.
std::string clsStageFile::HitFilePath() const { return ResolvePath(chipFiles_[clsStage::kMiddle] + ".hzh"); }

HitTable clsStageFile::CurrentHits() const {
    const std::string& image = chipFiles_[clsStage::kMiddle];
    const std::string path = FindDataFile(image + ".hzh");
    // A .hzh found in a data folder wins over carried bytes.
    if (!path.empty() || !carriedHits_.Holds(image)) return hit_file::Read(path);
    HitTable table = DefaultHitTable();
    // Carried bytes overwrite the defaults from the start; a carried table shorter than the table
    // leaves the remaining entries at their defaults.
    std::copy_n(carriedHits_.bytes.begin(), std::min(carriedHits_.bytes.size(), table.size()), table.begin());
    return table;
}

// Does nothing without a middle-layer image or for a chip outside 0..kChipCount - 1.
void clsStageFile::EditHit(int chip, bool popup) {
    if (chipFiles_[clsStage::kMiddle].empty() || chip < 0 || chip >= kChipCount) return;
    // Starts from what a save would write, so the first edit of a shipped
    // or carried table keeps its other bytes; the result goes to the user folder.
    HitTable table = CurrentHits();
    table[chip] = host_.ChooseHitByte(chip, table[chip], popup);
    const std::string path = HitFilePath();
    if (!hit_file::Write(path, table)) host_.ShowMessage(path + "の書き込みに失敗しました。");
}

// Chunk order: header entries that differ from their defaults, the stage count, each stage, each
// named layer's file name and image bytes, then the hit table when the middle layer has an image.
std::vector<uint8_t> clsStageFile::WriteStream() const {
    std::vector<uint8_t> stream;
    for (const HeaderEntry& entry : entries_)
        if (!entry.IsDefault()) AppendChunk(stream, entry.key, entry.Bytes());
    // Left out for a single stage, because LoadProjectStream reads a missing count as 1.
    if (GetStageCount() != 1) AppendChunk(stream, MakeChunkKey("STGC"), std::vector<uint8_t>{static_cast<uint8_t>(GetStageCount())});
    // The lower and upper layers' chunks are written only when that layer goes into the game.
    for (int i = 0; i < GetStageCount(); ++i) stages_[i]->Write(stream, i, LayerInGame(0), LayerInGame(2));
    for (int layer = 0; layer < clsStage::kLayers; ++layer) {
        if (chipFiles_[layer].empty()) continue;
        AppendChunk(stream, kChipFileKeys[layer], StoredNameBytes(chipFiles_[layer]));
        const std::vector<uint8_t> image = ChipImageBytes(layer);
        // A layer whose bytes are found neither on disk nor carried gets only its name chunk.
        if (!image.empty()) AppendChunk(stream, kChipDataKeys[layer], image);
    }
    if (!chipFiles_[clsStage::kMiddle].empty()) {
        const HitTable hits = CurrentHits();
        AppendChunk(stream, MakeChunkKey("HITS"), hits.data(), hits.size());
    }
    return stream;
}

std::string clsStageFile::ProjectPath(const std::string& name) const { return ResolvePath(name + ".hzd"); }

bool clsStageFile::WriteProject(const std::vector<uint8_t>& stream) const {
    const auto size = static_cast<uint32_t>(stream.size());
    // Both sizes in the container are the stream's size; LoadProject accepts a file only when they
    // are equal.
    const std::vector<uint8_t> project = ChunkFile::MakeContainer(size, stream.data(), size);
    // Replaced whole: a failed save leaves the project as it was.
    return ReplaceFileContents(ProjectPath(fileName_), std::string(project.begin(), project.end())) == 0;
}

// With no file name yet, the user is asked for one; an empty name or one containing / stops the
// save with kSaveNoName.
int clsStageFile::Save() {
    if (fileName_.empty()) {
        const std::string name = host_.InputBox(
            "セーブするファイル名を指定してください。\n拡張子はいりません(自動で挿入されます)。", "セーブ", "");
        if (name.empty()) return lastSaveResult_ = kSaveNoName;
        if (name.find('/') != std::string::npos) {
            host_.ShowMessage("ファイル名に / は使えません。");
            return lastSaveResult_ = kSaveNoName;
        }
        SetFileName(name);
    }
    const std::string tempPath = ResolvePath(kTempFileName);
    const std::vector<uint8_t> stream = WriteStream();
    // Stays kSaveProjectNotWritten when the .hzd cannot be replaced, so ShowSaveResult reports the
    // project path.
    int result = kSaveProjectNotWritten;
    if (!WriteWhole(tempPath, stream)) {
        result = kSaveTempNotWritten;
    } else if (WriteProject(stream)) {
        // The compiler runs only after both the temp file and the project were written; its 0 to 3
        // result becomes the save result.
        result = compiler_.CompileCompress(tempPath, ResolvePath(fileName_ + ".hzs"));
        if (result == StageCompilerLibrary::kUnavailable) result = kSaveNoLibrary;
    }
    // The temp file is removed whatever the outcome.
    std::remove(tempPath.c_str());
    ShowSaveResult(result);
    lastSaveResult_ = result;
    return result;
}

// 0 to 3 are the library's results; the default case covers kSaveProjectNotWritten and any other
// value.
void clsStageFile::ShowSaveResult(int result) {
    const std::string tempPath = ResolvePath(kTempFileName);
    switch (result) {
    case 0: host_.ShowMessage(fileName_ + "の保存に成功しました。"); break;
    case 1: host_.ShowMessage(tempPath + "の読み込みに失敗しました。"); break;
    case 2: host_.ShowMessage(tempPath + "の圧縮に失敗しました。"); break;
    case 3: host_.ShowMessage(fileName_ + "の書き込みに失敗しました。"); break;
    case kSaveNoLibrary:
        host_.ShowMessage(std::string(StageCompilerLibrary::kFileName) + "を読み込めないため、" + fileName_ +
                          ".hzsを作れませんでした。" + fileName_ + ".hzdは保存しました。");
        break;
    case kSaveTempNotWritten: host_.ShowMessage(tempPath + "の書き込みに失敗しました。"); break;
    default: host_.ShowMessage(ProjectPath(fileName_) + "の書き込みに失敗しました。"); break;
    }
}

void clsStageFile::LoadStage(const std::string& fileName) {
    std::string name = fileName;
    // Strips the extension case-insensitively, so a.HZD and a open the same project.
    if (EndsWithIgnoringCase(name, ".hzd")) name.resize(name.size() - 4);
    // A shipped project opens from the shared folder; it is saved to the
    // user folder, whose copy then hides it.
    LoadProject(ReadDataFile(name + ".hzd"), name);
}

// Header entries and carried bytes are reset before reading.
void clsStageFile::LoadProject(const std::vector<uint8_t>& file, const std::string& name) {
    InitInfo();
    carriedImages_ = {};
    carriedHits_ = {};
    // The stream is read only when the file is at least a header long, starts with the 8-byte
    // magic, and has equal sizes at offsets 8 and 12 that fit after the header. The size check
    // cannot underflow, because the header length was checked first.
    if (file.size() >= ChunkFile::kHeaderSize && std::memcmp(file.data(), ChunkFile::kMagic, 8) == 0) {
        const uint32_t u = ReadLe32(file.data() + 8);
        const uint32_t c = ReadLe32(file.data() + 12);
        if (u == c && u <= file.size() - ChunkFile::kHeaderSize) {
            LoadProjectStream(file.data() + ChunkFile::kHeaderSize, u);
            TellMissingFiles();
        }
    }
    SetFileName(name);
}

// Entries missing from the stream keep the defaults InitInfo gave them.
void clsStageFile::LoadProjectStream(const uint8_t* stream, uint32_t size) {
    const ChunkIndex chunks(stream, size);
    for (HeaderEntry& entry : entries_) {
        const ChunkIndex::Data data = chunks.Find(entry.key);
        if (data.Found()) entry.Load(data.bytes, data.size);
    }
    const ChunkIndex::Data count = chunks.Find(MakeChunkKey("STGC"));
    // A missing or empty count chunk gives 1 stage, and the byte is clamped to 1..kMaxStages, so 0
    // also gives 1.
    const int stageCount = count.Found() && count.size >= 1 ? std::clamp<int>(count.bytes[0], 1, kMaxStages) : 1;
    stages_.clear();
    for (int i = 0; i < stageCount; ++i) {
        stages_.push_back(std::make_unique<clsStage>());
        stages_.back()->Load(chunks, i);
    }
    for (int layer = 0; layer < clsStage::kLayers; ++layer) {
        const std::string name = StoredFileName(chunks.Find(kChipFileKeys[layer]).Text(), IsDataFile);
        const ChunkIndex::Data image = chunks.Find(kChipDataKeys[layer]);
        // Stored before SetMapChipFile, so LoadChipImage can fall back on these bytes when the
        // file is missing.
        if (image.Found()) carriedImages_[layer] = {name, {image.bytes, image.bytes + image.size}};
        SetMapChipFile(layer, name);
    }
    const ChunkIndex::Data hits = chunks.Find(MakeChunkKey("HITS"));
    // Read after the layer loop so the carried hits are tied to the middle layer's name just set.
    if (hits.Found()) carriedHits_ = {chipFiles_[clsStage::kMiddle], {hits.bytes, hits.bytes + hits.size}};
}

// Sorts images that do not load and .hzh files that are not found into those the project carries
// and those replaced by defaults, then shows both lists in one message, or none when nothing is
// missing.
void clsStageFile::TellMissingFiles() {
    std::string kept, lost;
    const auto note = [&](const std::string& name, bool carried) { (carried ? kept : lost) += "\n" + name; };
    for (int layer = 0; layer < clsStage::kLayers; ++layer) {
        const std::string& name = chipFiles_[layer];
        if (!name.empty() && !IsLoadableImage(name)) note(name, carriedImages_[layer].Holds(name));
    }
    const std::string& image = chipFiles_[clsStage::kMiddle];
    if (!image.empty() && FindDataFile(image + ".hzh").empty()) note(image + ".hzh", carriedHits_.Holds(image));
    std::string message;
    if (!kept.empty()) message += "次のファイルが見つからないため、プロジェクトに入っている画像と当たり判定を使います。" + kept;
    if (!lost.empty())
        message += std::string(message.empty() ? "" : "\n\n") + "次のファイルが見つからず、プロジェクトにも入っていないため、標準のものを使います。" + lost;
    if (!message.empty()) host_.ShowMessage(message);
}

// The game beside the editor when it is executable there; otherwise the bare program name.
std::string clsStageFile::GameProgram() const {
    const std::string besideEditor = programFolder_ + kGameProgram;
    return IsExecutableFile(besideEditor) ? besideEditor : kGameProgram;
}

bool clsStageFile::TestPlay(int index, bool visibleHit) {
    // Set first, so a return before Save leaves kSaveNoName as the last result.
    lastSaveResult_ = kSaveNoName;
    if (index < 0 || index >= GetStageCount()) return false;
    if (!host_.AskOkCancel("ステージをセーブした後テストプレイを始めます。")) return false;
    Save();
    // Only a missing file name stops the test play here; the save's result stays in
    // lastSaveResult_.
    if (fileName_.empty()) return false;
    // Mode, collection name and stage index, with VISIBLEHIT added on request.
    std::vector<std::string> arguments = {"TEST", fileName_, std::to_string(index)};
    if (visibleHit) arguments.push_back("VISIBLEHIT");
    // The data folder, where the collection was just saved: the game finds
    // it whatever folder the editor was started from.
    const std::string program = GameProgram();
    // Given to the host to call if the game exits at once after it starts.
    const auto endedAtOnce = [this, program] { host_.ShowMessage(program + "がすぐに終了しました。テストプレイを始められませんでした。"); };
    if (host_.StartProgram(program, arguments, GetBaseFolder(), endedAtOnce)) return true;
    host_.ShowMessage(program + "を起動できませんでした。");
    return false;
}
