#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "data/ChunkFile.h"
#include "data/Paths.h"
#include "data/StageCollection.h"
#include "common/GameFlags.h"
#include "game/GameMain.h"
#include "game/SceneManager.h"
#include "tests/game/GameFakes.h"
#include "tests/support/TempDir.h"

// Virtual-key codes of the default bindings the screen tests press.
enum ScreenKey : int32_t {
    kKeyEnter = 13,
    kKeySpace = 32,
    kKeyLeft = 37,
    kKeyUpArrow = 38,
    kKeyRight = 39,
    kKeyDownArrow = 40,
    kKeyZ = 90,
};

// A started game in a folder of its own, driven one frame at a time.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        SetBaseFolder(folder.Path().string() + "/");
        g_gameFlags = GameFlags{};
    }
    ~ScreenTest() override {
        game.reset();
        SetBaseFolderToCurrent();
    }

    void Begin(const std::string& settings = "") {
        if (!settings.empty()) folder.Write("hobunz.ini", settings);
        game = std::make_unique<CGameMain>(window, clock);
        game->Start("");
        Frame();
    }

    // One frame with exactly these keys down; false when the game ended.
    bool Frame(std::set<int32_t> keys = {}) {
        window.keyboard.down = std::move(keys);
        return game->Step();
    }

    // A press and a release.
    bool Tap(int32_t key) {
        const bool running = Frame({key});
        return Frame() && running;
    }

    void Jump(int32_t id) {
        game->GetSceneManager().JumpScene(id);
        Frame();
    }

    int32_t SceneId() const { return game->GetSceneManager().GetCurrentSceneId(); }

    template <class T>
    T& Current() {
        T* scene = dynamic_cast<T*>(game->GetSceneManager().GetCurrentScene());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    // Writes a collection built by the test; its full name as listed.
    std::string WriteCollection(const std::string& name, const StageCollectionBuilder& builder) {
        ChunkFile file;
        builder.Build(file);
        const std::string path = folder.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_EQ(file.Save(path), 0);
        return path;
    }

    TempDir folder;
    FakeWindow window;
    FakeClock clock;
    std::unique_ptr<CGameMain> game;
};
