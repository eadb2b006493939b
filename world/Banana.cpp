/*
 * Places a banana at the centre of a cell and registers it there once. In each interact step it
 * looks for characters in the 3x3 cells around it. When a character stands in the banana's own
 * cell, it adds a collection to the world and kills itself.
 */
#include "world/Banana.h"

#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"
#include "world/World.h"

CBanana::CBanana(int cx, int cy) {
    JoinClassList(kClassBanana);
    // This puts the banana at the cell's centre in pixels; cell 2, for example, gives 2 * 32 + 16
    // = 80.
    x = static_cast<float>(cx * 32 + 16);
    y = static_cast<float>(cy * 32 + 16);
    SetType(kTypeBanana);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kCharacter);
    RegisterAt(cx, cy);
}

void CBanana::Interact() {
    CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    int cx = 0;
    int cy = 0;
    GetCell(cx, cy);
    for (CGameObject* const* taker = world->QueryCells(cx - 1, cy - 1, cx + 1, cy + 1, kTypeCharacter); *taker;
         ++taker) {
        int tx = 0;
        int ty = 0;
        (*taker)->GetCell(tx, ty);
        if (alive && tx == cx && ty == cy) {
            world->AddCollected();
            Kill();
        }
    }
}

void CBanana::Draw(CSurface& target) {
    if (!alive) return;
    ComputeScreenPos(-16, -16);
    const HzRect picture{320, 96, 352, 128};
    target.Blit(sheet, screenX, screenY, &picture);
}
