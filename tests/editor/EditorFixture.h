#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/BmpWriter.h"
#include "tests/editor/FakeHost.h"
#include "tests/support/TempDir.h"
#include "tools/editor/model/StageFile.h"

// A program folder (with the stage compiler library beside the editor) and
// a current folder, both fresh, and a collection working in them.
class EditorFixture {
public:
    EditorFixture() {
        std::filesystem::create_directories(programDir.Path() / "resource");
#ifdef HZ_STAGELIB_DIR
        std::filesystem::copy_file(std::string(HZ_STAGELIB_DIR) + StageCompilerLibrary::kFileName,
                                   programDir.File(StageCompilerLibrary::kFileName));
#endif
        folders = {programDir.Path().string() + "/", currentDir.Path().string() + "/"};
    }

    std::unique_ptr<clsStageFile> MakeFile() {
        auto file = std::make_unique<clsStageFile>(host, folders);
        file->CreateNewFile();
        return file;
    }

    // A 512 x 480 chip picture in the program folder whose chips differ.
    std::string WriteChipPicture(const std::string& name) const {
        std::vector<uint32_t> pixels(512 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 512; ++x)
                pixels[y * 512 + x] = 0xFF000000u | static_cast<uint32_t>((y / 32 * 16 + x / 32) * 0x010307 + (x + y) % 5 * 0x30);
        SaveBmp(pixels.data(), 512, 480, 512 * 4, programDir.File(name));
        return name;
    }

    std::string ProgramFile(const std::string& name) const { return programDir.File(name); }
    std::string CurrentFile(const std::string& name) const { return currentDir.File(name); }

    TempDir programDir;
    TempDir currentDir;
    EditorFolders folders;
    FakeHost host;
};
