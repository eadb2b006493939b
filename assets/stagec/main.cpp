// Writes our stage collections (".hzs" and the editor's ".hzd") with the
// chip sheets and hit files they name, the demo replays the game numbers
// "000.hzr" on, and a replay of every stage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/stagec/lib/Collections.h"
#include "assets/stagec/lib/StageRun.h"
#include "assets/stagec/lib/StageSource.h"
#include "data/ChunkFile.h"
#include "data/StageCollection.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "hz_stagec: %s\n", message.c_str());
    return 1;
}

bool WriteFile(const std::string& fileName, const uint8_t* data, size_t size) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return out.good();
}

// The files a project names beside itself, the chip sheets and the middle
// sheet's hit file, written from the collection so that the editor opens a
// shipped project exactly as the game shows it. "" when written.
std::string WriteNamedFiles(const ChunkFile& collection, const std::string& folder) {
    const StageCollection view(collection);
    for (int layer = 0; layer < kMapLayers; ++layer) {
        const ChipImageSource sheet = view.ChipImage(layer);
        if (sheet.fileName.empty() || sheet.data == nullptr) continue;
        if (!WriteFile(folder + "/" + sheet.fileName, sheet.data, sheet.size)) return sheet.fileName;
        if (layer != 1) continue;
        const HitTable hits = view.Hits();
        if (!WriteFile(folder + "/" + sheet.fileName + ".hzh", hits.data(), hits.size())) return sheet.fileName + ".hzh";
    }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: hz_stagec STAGES_FOLDER REPLAYS_FOLDER GAME_FOLDER PROOF_FOLDER\n");
        return 2;
    }
    const std::string stages = argv[1], replays = argv[2], game = argv[3], proofs = argv[4];
    std::error_code ignored;
    std::filesystem::create_directories(proofs, ignored);
    const auto& names = collections::Names();
    std::vector<ChunkFile> loaded(names.size());
    for (size_t c = 0; c < names.size(); ++c) {
        std::string error;
        if (!stage_source::Compile(stages + "/" + names[c], collections::LegendFile(stages), loaded[c], error))
            return Fail(error);
        if (loaded[c].Save(game + "/" + names[c] + ".hzs") != 0) return Fail("cannot write " + names[c] + ".hzs");
        if (stage_source::SaveProject(loaded[c], game + "/" + names[c] + ".hzd") != 0)
            return Fail("cannot write " + names[c] + ".hzd");
        if (const std::string unwritten = WriteNamedFiles(loaded[c], game); !unwritten.empty())
            return Fail("cannot write " + unwritten);
        const int count = StageCollection(loaded[c]).StageCount();
        for (int stage = 0; stage < count; ++stage) {
            const std::string script = collections::ScriptFile(replays, static_cast<int>(c), stage);
            std::vector<uint8_t> held;
            if (!std::filesystem::exists(script)) continue; // proved by the stage tests' absence check
            if (!collections::ReadScript(script, held, error)) return Fail(error);
            const std::string name = std::filesystem::path(script).stem().string() + ".hzr";
            if (WriteReplay(loaded[c], stage, held, proofs + "/" + name) != 0) return Fail("cannot write " + name);
        }
    }
    std::vector<collections::Demo> demos;
    std::string error;
    if (!collections::ReadDemos(replays, demos, error)) return Fail(error);
    for (size_t i = 0; i < demos.size(); ++i) {
        const auto& demo = demos[i];
        std::vector<uint8_t> held;
        if (demo.collection < 0 || static_cast<size_t>(demo.collection) >= loaded.size())
            return Fail("demo of an unknown collection");
        if (!collections::ReadScript(collections::ScriptFile(replays, demo.collection, demo.stage), held, error))
            return Fail(error);
        char name[32];
        std::snprintf(name, sizeof name, "/%03zu.hzr", i);
        if (WriteReplay(loaded[demo.collection], demo.stage, held, game + name) != 0)
            return Fail(std::string("cannot write ") + name);
    }
    return 0;
}
