#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/StageCompilerLibrary.h"
#include "data/StageCollection.h"
#include "tools/editor/model/ChipImage.h"
#include "tools/editor/model/EditorHost.h"
#include "tools/editor/model/HeaderEntry.h"
#include "tools/editor/model/Stage.h"

// The stage collection being edited and its files. Projects, "Temp.dat",
// compiled collections, chip images, hit files and the editor's pictures
// live in the data folders the three programs share (data/DataFolders.h):
// read from the user folder, else from the shipped one; written to the user
// folder only. The game and the stage compiler library are the ones beside
// the editor.
class clsStageFile {
public:
    static constexpr int kMaxStages = 100;
    static constexpr size_t kMaxTitleBytes = 255;
    static constexpr size_t kMaxFileNameBytes = 255;
    static constexpr const char* kProgramTitle = "ほぶんさんステージエディタ";
    static constexpr const char* kTempFileName = "Temp.dat";
    static constexpr const char* kGameProgram = "hobunz";

    // Save results besides the stage compiler library's 0-3.
    static constexpr int kSaveNoName = -1;
    static constexpr int kSaveNoLibrary = 4;
    static constexpr int kSaveTempNotWritten = 5;
    static constexpr int kSaveProjectNotWritten = 6;

    // programFolder: the editor's own folder, ending with '/'.
    clsStageFile(IEditorHost& host, std::string programFolder);

    void CreateNewFile();
    void LoadStage(const std::string& name);
    // The same from the bytes of a project file already read.
    void LoadProject(const std::vector<uint8_t>& file, const std::string& name);
    int Save();
    int LastSaveResult() const { return lastSaveResult_; }
    const std::string& GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name);
    std::string Caption() const;

    int GetStageCount() const { return static_cast<int>(stages_.size()); }
    clsStage& Stage(int index) { return *stages_[index]; }
    const clsStage& Stage(int index) const { return *stages_[index]; }
    bool AddStage();
    void RemoveStage(int index);
    void SwapStage(int a, int b);
    std::string GetStageTitle(int index) const { return stages_[index]->GetTitle(); }
    int GetStageNum(const clsStage* stage) const;
    // A stage taken out or put back whole, for undo and redo.
    std::unique_ptr<clsStage> TakeStage(int index);
    void InsertStage(int index, std::unique_ptr<clsStage> stage);

    void InitInfo();
    std::vector<std::string> GetHeaderList() const;
    std::string GetInfo(const std::string& key) const;
    TextResult SetInfo(const std::string& key, const std::string& value);
    std::string GetInfoName(const std::string& key) const;
    std::string GetInfoDescription(const std::string& key) const;
    int GetInfoMin(const std::string& key) const;
    int GetInfoMax(const std::string& key) const;
    bool InfoHasRange(const std::string& key) const;
    // An entry as it is, and put back as it was whatever SetInfo would say
    // of it (undo of a value from a foreign file).
    HeaderEntry GetEntry(const std::string& key) const;
    void RestoreEntry(const HeaderEntry& entry);
    size_t InfoMaxBytes(const std::string& key) const;
    std::string GetTitle() const { return GetInfo("TITL"); }
    TextResult SetTitle(const std::string& v) { return SetInfo("TITL", v); }
    std::string GetAuthor() const { return GetInfo("AUTH"); }
    TextResult SetAuthor(const std::string& v) { return SetInfo("AUTH", v); }
    std::string GetComment() const { return GetInfo("DESC"); }
    TextResult SetComment(const std::string& v) { return SetInfo("DESC", v); }
    std::string GetEnding() const { return GetInfo("ENDM"); }
    TextResult SetEnding(const std::string& v) { return SetInfo("ENDM", v); }

    // Stores the name and loads the image: the file of that name, else the
    // picture the opened project carries under that name. False when
    // neither can be read as an image: the layer then shows what an empty
    // name gives.
    bool SetMapChipFile(int layer, const std::string& name);
    const std::string& GetMapChipFile(int layer) const { return chipFiles_[layer]; }
    // The layer's image with its mask; nullptr for a layer outside 0-2.
    const ChipImage* GetMapChipDC(int layer) const;
    const ChipImage* GetMapChipMaskDC(int layer) const { return GetMapChipDC(layer); }
    const ChipImage& Markers() const { return markers_; }
    // Whether the layer goes into the compiled collection: the middle one
    // always, the others when they have an image.
    bool LayerInGame(int layer) const { return layer == clsStage::kMiddle || !chipFiles_[layer].empty(); }
    // True when the file can be read as an image (nothing changes).
    bool IsLoadableImage(const std::string& name) const;

    // Where the hit file of the middle layer's image is written.
    std::string HitFilePath() const;
    // The hit bytes a save writes: the hit file's, else the table the opened
    // project carries for that image, else the defaults.
    HitTable CurrentHits() const;
    void EditHit(int chip, bool popup);

    std::vector<uint8_t> WriteStream() const;
    // Where a project of that name is written.
    std::string ProjectPath(const std::string& name) const;

    // Saves and starts the game on stage n in the data folder; false when
    // nothing was started.
    bool TestPlay(int index, bool visibleHit);
    // The game beside the editor when it is there, else the bare name for the search path.
    std::string GameProgram() const;

private:
    // What an opened project holds for a file it names, kept for as long as
    // that file cannot be read, so that the project never loses it.
    struct Carried {
        std::string name;
        std::vector<uint8_t> bytes;
        bool Holds(const std::string& fileName) const { return !bytes.empty() && name == fileName; }
    };

    HeaderEntry* FindEntry(const std::string& key);
    const HeaderEntry* FindEntry(const std::string& key) const;
    void LoadDefaultPictures();
    void LoadProjectStream(const uint8_t* stream, uint32_t size);
    void TellMissingFiles();
    std::shared_ptr<const ChipImage> LoadChipImage(int layer, const std::string& name) const;
    std::vector<uint8_t> ChipImageBytes(int layer) const;
    bool WriteProject(const std::vector<uint8_t>& stream) const;
    void ShowSaveResult(int result);

    IEditorHost& host_;
    std::string programFolder_;
    StageCompilerLibrary compiler_;
    std::string fileName_;
    std::vector<std::unique_ptr<clsStage>> stages_;
    std::vector<HeaderEntry> entries_;
    std::array<std::string, clsStage::kLayers> chipFiles_;
    // Layers without a picture of their own share the default ones.
    std::array<std::shared_ptr<const ChipImage>, clsStage::kLayers> chipImages_;
    std::shared_ptr<const ChipImage> defaultChips_;
    std::shared_ptr<const ChipImage> noChips_;
    std::array<Carried, clsStage::kLayers> carriedImages_;
    Carried carriedHits_; // named after the middle layer's image
    ChipImage markers_;
    int lastSaveResult_ = kSaveNoName;
};
