#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/stagec/lib/Collections.h"
#include "assets/stagec/lib/StageSource.h"
#include "data/ChunkFile.h"
#include "data/StageCollection.h"

// Where the shipped stage sources and key scripts lie, and every stage of them.
namespace shipped {

inline std::string SourceDir() {
    // Test discovery runs without the test environment: fall back to where
    // this file lies, so the stage list is never silently empty.
    const char* dir = std::getenv("HZ_SOURCE_DIR");
    return dir != nullptr ? dir : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}
inline std::string StagesFolder() { return SourceDir() + "/assets/stages"; }
inline std::string ReplaysFolder() { return SourceDir() + "/tests/replays"; }

inline bool Compile(int number, ChunkFile& file, std::string& error) {
    return stage_source::Compile(StagesFolder() + "/" + collections::Names()[number],
                                 collections::LegendFile(StagesFolder()), file, error);
}

inline void CompileCollection(int number, ChunkFile& file) {
    std::string error;
    ASSERT_TRUE(Compile(number, file, error)) << error;
}

struct StageId {
    int collection;
    int stage;
};

inline std::vector<StageId> AllStages() {
    std::vector<StageId> stages;
    for (size_t c = 0; c < collections::Names().size(); ++c) {
        ChunkFile file;
        std::string error;
        if (!Compile(static_cast<int>(c), file, error)) continue; // the collection tests report it
        for (int s = 0; s < StageCollection(file).StageCount(); ++s) stages.push_back({static_cast<int>(c), s});
    }
    return stages;
}

inline std::string StageName(const testing::TestParamInfo<StageId>& info) {
    char name[32];
    std::snprintf(name, sizeof name, "c%d_stage%d", info.param.collection, info.param.stage);
    return name;
}

} // namespace shipped
