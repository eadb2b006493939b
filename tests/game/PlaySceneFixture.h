#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ChunkFile.h"
#include "data/Paths.h"
#include "data/StageCollection.h"
#include "common/GameFlags.h"
#include "game/GameMain.h"
#include "common/InputSource.h"
#include "common/KeyInput.h"
#include "game/PlayScene.h"
#include "game/ReplayScene.h"
#include "game/SceneManager.h"
#include "tests/game/GameFakes.h"
#include "tests/support/TempDir.h"

// Default key codes the play tests press, and R bound to KEY_RECORD.
enum PlayCode : int32_t { kCodeEnter = 13, kCodeLeft = 37, kCodeRight = 39, kCodeRecord = 82 };

// Small stages: the player stands next to its banana (clear by walking
// right), or drops onto spikes with the banana out of reach (miss).
inline const std::vector<std::string> kClearRows = {
    "##########", "#........#", "#........#", "#........#", "#........#", "#PB......#", "##########",
};
inline const std::vector<std::string> kMissRows = {
    "##########", "#.......B#", "#.......##", "#........#", "#........#", "#P.......#", "#^^^^^^^^#",
};

// A whole game on a fake window, in a temporary base folder, driven frame by
// frame with the keys the test holds.
class PlaySceneFixture : public ::testing::Test {
protected:
    PlaySceneFixture() {
        SetBaseFolder(folder.Path().string() + "/");
        g_gameFlags = GameFlags{};
        SetInputSource(nullptr);
    }
    ~PlaySceneFixture() override {
        game.reset();
        SetBaseFolderToCurrent();
        g_gameFlags = GameFlags{};
    }

    // Writes the collection as "stages.hzs" and returns its full name.
    std::string WriteCollection(const StageCollectionBuilder& builder, const std::string& name = "stages.hzs") {
        ChunkFile file;
        builder.Build(file);
        const std::string path = folder.File(name);
        EXPECT_EQ(file.Save(path), 0);
        return path;
    }

    // A game started on the command line (empty: the title), with settings
    // lines (CR LF added).
    void Begin(const std::string& commandText, const std::vector<std::string>& settingLines = {}) {
        std::string text;
        for (const std::string& line : settingLines) text += line + "\r\n";
        if (!text.empty()) folder.Write("hobunz.ini", text);
        game = std::make_unique<CGameMain>(window, clock);
        game->Start(commandText);
    }

    // Ordinary play of a collection file, as the stage select starts it.
    void BeginPlay(const std::string& collection, const std::vector<std::string>& settingLines = {}) {
        Begin("", settingLines);
        game->SetFileName(collection);
        game->GetSceneManager().JumpScene(kScenePlay);
    }

    // Ends the game without writing its settings file.
    void EndGame() {
        Settings().Discard();
        game.reset();
    }

    bool Frame(std::set<int32_t> keys = {}) {
        window.keyboard.down = std::move(keys);
        return game->Step();
    }
    void Frames(int count, const std::set<int32_t>& keys = {}) {
        for (int i = 0; i < count; ++i) Frame(keys);
    }
    // A key pressed for one frame, then let go for one.
    void Press(int32_t code) {
        Frame({code});
        Frame();
    }

    CPlayScene* Play() const { return dynamic_cast<CPlayScene*>(game->GetSceneManager().GetCurrentScene()); }
    CReplayScene* Replay() const { return dynamic_cast<CReplayScene*>(game->GetSceneManager().GetCurrentScene()); }
    int32_t SceneId() const { return game->GetSceneManager().GetCurrentSceneId(); }
    CSettings& Settings() { return game->GetSettings(); }

    // Holds the keys until the play scene reaches the state; false when it
    // does not within the frame budget.
    bool HoldUntil(int32_t state, const std::set<int32_t>& keys, int budget = 400) {
        for (int i = 0; i < budget; ++i) {
            if (Play() != nullptr && Play()->GetState() == state) return true;
            Frame(keys);
        }
        return Play() != nullptr && Play()->GetState() == state;
    }
    bool PlayToClear() { return HoldUntil(CPlayScene::kCleared, {kCodeRight}); }
    bool PlayToMiss() { return HoldUntil(CPlayScene::kMissed, {}); }

    TempDir folder;
    FakeWindow window;
    FakeClock clock;
    std::unique_ptr<CGameMain> game;
};
