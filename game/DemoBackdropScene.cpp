/*
 * Starts the demo on entry and, each frame, draws it with no caption under the navigation bar.
 */
#include "game/DemoBackdropScene.h"

#include "game/DemoPlay.h"
#include "game/NaviBar.h"
#include "platform/Surface.h"

void CDemoBackdropScene::OnInit() {
    GetDemoPlay().Start();
    GetNaviBar().Clear();
}

void CDemoBackdropScene::OnFrame(CSurface& target) {
    target.Clear();
    GetDemoPlay().Draw(target, nullptr);
    GetNaviBar().Draw(target);
}
