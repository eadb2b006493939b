/*
 * Maps a scene id to a new scene bound to the game. Every scene except the demo backdrop needs the
 * game, so without one those ids give null, as do ids with no case here.
 */
#include "game/SceneFactory.h"

#include "game/DemoBackdropScene.h"
#include "game/GameMain.h"
#include "game/PlayScene.h"
#include "game/RecordsScene.h"
#include "game/ReplayScene.h"
#include "game/SettingsScene.h"
#include "game/StageSelectScene.h"
#include "game/TitleScene.h"
#include "game/TutorialScene.h"

std::shared_ptr<CScene> CSceneFactory::Create(int32_t id) {
    switch (id) {
    case kSceneTitle:
        return game_ != nullptr ? std::make_shared<CTitleScene>(*game_) : nullptr;
    case kSceneStageSelect:
        return game_ != nullptr ? std::make_shared<CStageSelectScene>(*game_) : nullptr;
    case kSceneTutorial:
        return game_ != nullptr ? std::make_shared<CTutorialScene>(*game_) : nullptr;
    case kSceneSettings:
        return game_ != nullptr ? std::make_shared<CSettingsScene>(*game_) : nullptr;
    case kSceneRecords:
        // The records scene is given only the game's settings, not the game itself.
        return game_ != nullptr ? std::make_shared<CRecordsScene>(game_->GetSettings()) : nullptr;
    case kSceneDemoBackdrop:
        // Built even when the factory has no game.
        return std::make_shared<CDemoBackdropScene>();
    case kScenePlay:
        return game_ != nullptr ? std::make_shared<CPlayScene>(*game_) : nullptr;
    case kSceneReplay:
        return game_ != nullptr ? std::make_shared<CReplayScene>(*game_) : nullptr;
    default:
        return nullptr;
    }
}
