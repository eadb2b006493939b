#include "game/SceneFactory.h"

#include "game/DemoBackdropScene.h"

std::shared_ptr<CScene> CSceneFactory::Create(int32_t id) {
    switch (id) {
    // Until the title screen exists the game opens on the demo backdrop.
    case kSceneTitle:
    case kSceneDemoBackdrop:
        return std::make_shared<CDemoBackdropScene>();
    default:
        return nullptr;
    }
}
