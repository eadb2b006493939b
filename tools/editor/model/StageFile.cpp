#include "tools/editor/model/StageFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "data/ChunkFile.h"
#include "data/Paths.h"
#include "tools/editor/model/ChunkIndex.h"
#include "tools/editor/model/ChunkWriter.h"
#include "tools/editor/model/DefaultPictures.h"
#include "tools/editor/model/HitFile.h"

namespace {

constexpr uint32_t kChipFileKeys[clsStage::kLayers] = {MakeChunkKey("MCF0"), MakeChunkKey("MCF1"), MakeChunkKey("MCF2")};
constexpr uint32_t kChipDataKeys[clsStage::kLayers] = {MakeChunkKey("MCD0"), MakeChunkKey("MCD1"), MakeChunkKey("MCD2")};
// A project larger than this is not one the editor wrote (100 stages of
// three 255 x 255 layers and three images stay far below it).
constexpr long kMaxProjectBytes = 256L << 20;

std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = OpenRegularFile(path);
    if (!file) return bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && size <= kMaxProjectBytes && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        }
    }
    std::fclose(file);
    return bytes;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsExecutableFile(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

clsStageFile::clsStageFile(IEditorHost& host, EditorFolders folders)
    : host_(host), folders_(std::move(folders)), compiler_(folders_.program), entries_(MakeHeaderEntries()) {
    LoadDefaultPictures();
    // Never without a stage: a collection starts as a new one.
    CreateNewFile();
}

void clsStageFile::LoadDefaultPictures() {
    const std::string resource = folders_.program + "resource/";
    auto chips = std::make_shared<ChipImage>();
    if (!chips->LoadInto(resource + kDefaultChipsFile, kChipImageWidth, kChipImageHeight)) *chips = FallbackChips();
    defaultChips_ = std::move(chips);
    noChips_ = std::make_shared<const ChipImage>(kChipImageWidth, kChipImageHeight);
    if (!markers_.LoadWithMaskRow(resource + kMarkersFile, kMarkerCount * kChipSize, kChipSize))
        markers_ = FallbackMarkers();
}

void clsStageFile::CreateNewFile() {
    SetFileName("");
    for (int layer = 0; layer < clsStage::kLayers; ++layer) SetMapChipFile(layer, "");
    stages_.clear();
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

bool clsStageFile::AddStage() {
    if (GetStageCount() >= kMaxStages) return false;
    stages_.push_back(std::make_unique<clsStage>());
    return true;
}

void clsStageFile::RemoveStage(int index) { TakeStage(index); }

std::unique_ptr<clsStage> clsStageFile::TakeStage(int index) {
    if (index < 0 || index >= GetStageCount()) return nullptr;
    std::unique_ptr<clsStage> stage = std::move(stages_[index]);
    stages_.erase(stages_.begin() + index);
    return stage;
}

void clsStageFile::InsertStage(int index, std::unique_ptr<clsStage> stage) {
    index = std::clamp(index, 0, GetStageCount());
    stages_.insert(stages_.begin() + index, std::move(stage));
}

void clsStageFile::SwapStage(int a, int b) {
    if (a < 0 || b < 0 || a >= GetStageCount() || b >= GetStageCount()) return;
    std::swap(stages_[a], stages_[b]);
}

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

TextResult clsStageFile::SetInfo(const std::string& key, const std::string& value) {
    HeaderEntry* entry = FindEntry(key);
    if (!entry) return TextResult::kUnknownKey;
    if (!entry->HasRange()) {
        const TextResult check = CheckStoredText(value, entry->maxBytes);
        if (check == TextResult::kStored) entry->text = value;
        return check;
    }
    int number = 0;
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, number);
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

bool clsStageFile::InfoHasRange(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry && entry->HasRange();
}

size_t clsStageFile::InfoMaxBytes(const std::string& key) const {
    const HeaderEntry* entry = FindEntry(key);
    return entry ? entry->maxBytes : 0;
}

bool clsStageFile::SetMapChipFile(int layer, const std::string& name) {
    if (layer < 0 || layer >= clsStage::kLayers) return false;
    chipFiles_[layer] = name;
    if (!name.empty()) {
        auto image = std::make_shared<ChipImage>();
        if (image->LoadInto(folders_.program + name, kChipImageWidth, kChipImageHeight)) {
            chipImages_[layer] = std::move(image);
            return true;
        }
    }
    chipImages_[layer] = layer == clsStage::kMiddle ? defaultChips_ : noChips_;
    return name.empty();
}

bool clsStageFile::IsLoadableImage(const std::string& name) const {
    ChipImage probe;
    return probe.LoadInto(folders_.program + name, 1, 1);
}

const ChipImage* clsStageFile::GetMapChipDC(int layer) const {
    if (layer < 0 || layer >= clsStage::kLayers) return nullptr;
    return chipImages_[layer].get();
}

std::string clsStageFile::HitFilePath() const { return folders_.current + chipFiles_[clsStage::kMiddle] + ".hzh"; }

void clsStageFile::EditHit(int chip, bool popup) {
    if (chipFiles_[clsStage::kMiddle].empty() || chip < 0 || chip >= kChipCount) return;
    const std::string path = HitFilePath();
    if (!Exists(path)) hit_file::CreateEmpty(path);
    HitTable table = hit_file::Read(path);
    table[chip] = host_.ChooseHitByte(chip, table[chip], popup);
    if (!hit_file::Write(path, table)) host_.ShowMessage(path + "の書き込みに失敗しました。");
}

std::vector<uint8_t> clsStageFile::WriteStream() const {
    std::vector<uint8_t> stream;
    for (const HeaderEntry& entry : entries_)
        if (!entry.IsDefault()) AppendChunk(stream, entry.key, entry.Bytes());
    if (GetStageCount() != 1) AppendChunk(stream, MakeChunkKey("STGC"), std::vector<uint8_t>{static_cast<uint8_t>(GetStageCount())});
    const bool lowerHasImage = !chipFiles_[0].empty();
    const bool upperHasImage = !chipFiles_[2].empty();
    for (int i = 0; i < GetStageCount(); ++i) stages_[i]->Write(stream, i, lowerHasImage, upperHasImage);
    for (int layer = 0; layer < clsStage::kLayers; ++layer) {
        if (chipFiles_[layer].empty()) continue;
        AppendChunk(stream, kChipFileKeys[layer], chipFiles_[layer]);
        const std::vector<uint8_t> image = ReadWhole(folders_.program + chipFiles_[layer]);
        if (!image.empty()) AppendChunk(stream, kChipDataKeys[layer], image);
    }
    if (!chipFiles_[clsStage::kMiddle].empty()) {
        const HitTable hits = hit_file::Read(HitFilePath());
        AppendChunk(stream, MakeChunkKey("HITS"), hits.data(), hits.size());
    }
    return stream;
}

std::string clsStageFile::ProjectPath(const std::string& name) const { return folders_.program + name + ".hzd"; }

bool clsStageFile::WriteProject(const std::vector<uint8_t>& stream) const {
    const auto size = static_cast<uint32_t>(stream.size());
    return WriteWhole(ProjectPath(fileName_), ChunkFile::MakeContainer(size, stream.data(), size));
}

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
    const std::string tempPath = folders_.program + kTempFileName;
    const std::vector<uint8_t> stream = WriteStream();
    int result = kSaveProjectNotWritten;
    if (!WriteWhole(tempPath, stream)) {
        result = kSaveTempNotWritten;
    } else if (WriteProject(stream)) {
        result = compiler_.CompileCompress(tempPath, folders_.current + fileName_ + ".hzs");
        if (result == StageCompilerLibrary::kUnavailable) result = kSaveNoLibrary;
    }
    std::remove(tempPath.c_str());
    ShowSaveResult(result);
    lastSaveResult_ = result;
    return result;
}

void clsStageFile::ShowSaveResult(int result) {
    const std::string tempPath = folders_.program + kTempFileName;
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
    if (EndsWithIgnoringCase(name, ".hzd")) name.resize(name.size() - 4);
    LoadProject(ReadWhole(ProjectPath(name)), name);
}

void clsStageFile::LoadProject(const std::vector<uint8_t>& file, const std::string& name) {
    InitInfo();
    if (file.size() >= ChunkFile::kHeaderSize && std::memcmp(file.data(), ChunkFile::kMagic, 8) == 0) {
        const uint32_t u = ReadLe32(file.data() + 8);
        const uint32_t c = ReadLe32(file.data() + 12);
        if (u == c && u <= file.size() - ChunkFile::kHeaderSize) LoadProjectStream(file.data() + ChunkFile::kHeaderSize, u);
    }
    SetFileName(name);
}

void clsStageFile::LoadProjectStream(const uint8_t* stream, uint32_t size) {
    const ChunkIndex chunks(stream, size);
    for (HeaderEntry& entry : entries_) {
        const ChunkIndex::Data data = chunks.Find(entry.key);
        if (data.Found()) entry.Load(data.bytes, data.size);
    }
    const ChunkIndex::Data count = chunks.Find(MakeChunkKey("STGC"));
    const int stageCount = count.Found() && count.size >= 1 ? std::clamp<int>(count.bytes[0], 1, kMaxStages) : 1;
    stages_.clear();
    for (int i = 0; i < stageCount; ++i) {
        stages_.push_back(std::make_unique<clsStage>());
        stages_.back()->Load(chunks, i);
    }
    for (int layer = 0; layer < clsStage::kLayers; ++layer)
        SetMapChipFile(layer, chunks.Find(kChipFileKeys[layer]).Text());
}

std::string clsStageFile::GameProgram() const {
    const std::string besideEditor = folders_.program + kGameProgram;
    return IsExecutableFile(besideEditor) ? besideEditor : kGameProgram;
}

bool clsStageFile::TestPlay(int index, bool visibleHit) {
    lastSaveResult_ = kSaveNoName;
    if (index < 0 || index >= GetStageCount()) return false;
    if (!host_.AskOkCancel("ステージをセーブした後テストプレイを始めます。")) return false;
    Save();
    if (fileName_.empty()) return false;
    std::vector<std::string> arguments = {"TEST", fileName_, std::to_string(index)};
    if (visibleHit) arguments.push_back("VISIBLEHIT");
    return host_.StartProgram(GameProgram(), arguments, folders_.current);
}
