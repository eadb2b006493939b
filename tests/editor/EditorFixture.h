#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFolders.h"
#include "platform/BmpWriter.h"
#include "tests/editor/FakeHost.h"
#include "tests/support/TempDir.h"
#include "tools/editor/model/StageFile.h"

// The editor's own folder (with the stage compiler library), a data folder
// used as a portable game folder uses it, and a collection working in them.
// UseSharedFolder turns the data folder into an installed user folder over
// a shipped one.
class EditorFixture {
public:
    EditorFixture() {
#ifdef HZ_STAGELIB_DIR
        std::filesystem::copy_file(std::string(HZ_STAGELIB_DIR) + StageCompilerLibrary::kFileName,
                                   programDir.File(StageCompilerLibrary::kFileName));
#endif
        UseDataFolders({DataFolder(), ""});
    }

    void UseSharedFolder(const std::string& shared) { UseDataFolders({DataFolder(), shared}); }

    std::unique_ptr<clsStageFile> MakeFile() {
        auto file = std::make_unique<clsStageFile>(host, programDir.Path().string() + "/");
        file->CreateNewFile();
        return file;
    }

    // A 512 x 480 chip picture in the data folder whose chips differ.
    std::string WriteChipPicture(const std::string& name) const {
        std::vector<uint32_t> pixels(512 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 512; ++x)
                pixels[y * 512 + x] = 0xFF000000u | static_cast<uint32_t>((y / 32 * 16 + x / 32) * 0x010307 + (x + y) % 5 * 0x30);
        SaveBmp(pixels.data(), 512, 480, 512 * 4, dataDir.File(name));
        return name;
    }

    std::string DataFolder() const { return dataDir.Path().string() + "/"; }
    std::string ProgramFile(const std::string& name) const { return programDir.File(name); }
    std::string DataFile(const std::string& name) const { return dataDir.File(name); }

    TempDir programDir;
    TempDir dataDir;
    FakeHost host;
};
