// Feeds arbitrary bytes to the stage editor as a project file and checks
// that what it then writes reads back to the very same stream.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ChunkFile.h"
#include "data/DataFolders.h"
#include "tools/editor/model/StageFile.h"

namespace {

class QuietHost : public IEditorHost {
public:
    std::string InputBox(const std::string&, const std::string&, const std::string& defaultText) override { return defaultText; }
    bool AskOkCancel(const std::string&) override { return false; }
    void ShowMessage(const std::string&) override {}
    void CaptionChanged(const std::string&) override {}
    uint8_t ChooseHitByte(int, uint8_t hitByte, bool) override { return hitByte; }
    bool StartProgram(const std::string&, const std::vector<std::string>&, const std::string&,
                      std::function<void()>) override {
        return false;
    }
};

// An empty data folder: chip image names in the input find no files.
std::string EmptyFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hz_fuzz_editor_project";
    std::filesystem::create_directories(folder);
    UseDataFolders({folder.string() + "/", ""});
    return folder.string() + "/";
}

std::vector<uint8_t> StoredContainer(const std::vector<uint8_t>& stream) {
    const auto size = static_cast<uint32_t>(stream.size());
    return ChunkFile::MakeContainer(size, stream.data(), size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietHost host;
    static clsStageFile file(host, EmptyFolder());
    static clsStageFile again(host, EmptyFolder());
    file.CreateNewFile();
    file.LoadProject(std::vector<uint8_t>(data, data + size), "fuzz");
    const std::vector<uint8_t> written = file.WriteStream();
    again.CreateNewFile();
    again.LoadProject(StoredContainer(written), "again");
    if (again.WriteStream() != written) std::abort();
    return 0;
}
