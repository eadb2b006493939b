#include "world/MrFrame.h"

#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/Hobun.h"
#include "world/SpriteSheets.h"
#include "world/StarBurst.h"
#include "world/World.h"

CMrFrame::CMrFrame(int cx, int cy) : body_(std::make_unique<CHobun>(cx, cy)) {
    JoinClassList(kClassMrFrame);
    body_->BecomeBody();
    body_->GetPos(x, y);
    SetType(kTypeCharacter);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kMrFrame);
}

CMrFrame::~CMrFrame() = default;

// The body, not Mr Frame, is what others find in the registry.
void CMrFrame::UpdateCell() { body_->UpdateCell(); }

void CMrFrame::Interact() { body_->Interact(); }

void CMrFrame::Animate() { body_->Animate(); }

void CMrFrame::Move() {
    body_->Move();
    body_->GetPos(x, y);
    if (!body_->IsMissed() || --lifetime_ > 0) return;
    Kill();
    body_->Kill();
    new CStarBurst(x, y, CStarBurst::kBurst);
}

// Its own outline picture, without the smile, the ice-power tint or the
// heat mark.
void CMrFrame::Draw(CSurface& target) {
    const CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    if (world->IsCleared()) body_->Cleared();
    ComputeScreenPos(-16, -15);
    // Most of a big stage's Mr Frames are off the target.
    if (screenX + 32 <= 0 || screenY + 32 <= 0 || screenX >= target.Width() || screenY >= target.Height()) return;
    int frame = 0;
    int row = 0;
    body_->GetFrame(false, frame, row);
    const HzRect picture{frame * 32, row * 32, frame * 32 + 32, row * 32 + 32};
    target.Draw(sheet, screenX, screenY, &picture);
}
