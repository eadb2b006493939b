/*
 * Default scene behaviour: hooks do nothing, a frame moves then draws, and scene changes are
 * posted to the manager only if one is set.
 */
#include "game/Scene.h"

#include "game/SceneManager.h"

void CScene::Run(CSurface& target) { OnFrame(target); }

void CScene::OnMove(CSurface&) {}

void CScene::OnDraw(CSurface&) {}

void CScene::OnInit() {}

void CScene::OnComeBack(int32_t) {}

// Any nonzero end_ counts as ended.
bool CScene::IsEnd() const { return end_ != 0; }

void CScene::OnFrame(CSurface& target) {
    OnMove(target);
    OnDraw(target);
}

void CScene::JumpScene(int32_t id) {
    if (manager_ != nullptr) {
        manager_->JumpScene(id);
    }
}

void CScene::ExitScene() {
    if (manager_ != nullptr) {
        manager_->ExitScene();
    }
}
