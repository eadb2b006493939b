#include "world/EelPitcher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Random.h"
#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"
#include "world/StarBurst.h"
#include "world/World.h"
#include "world/WorldMath.h"

namespace {
constexpr float kSeedFallSpeed = 8.0f;
constexpr float kMaxSway = 14.0f;
constexpr float kHeadSpeed = 4.0f;
constexpr int kFrozenFrames = 80;
constexpr int kRegrowFrames = 200;
} // namespace

CEelPitcher::CEelPitcher(int cx, int cy) {
    JoinClassList(kClassEelPitcher);
    x = static_cast<float>(cx * 32 + 16);
    y = static_cast<float>(cy * 32 + 16);
    SetType(kTypeEelPitcher);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kEelPitcher);
}

void CEelPitcher::Freeze() {
    state_ = kFrozen;
    timer_ = kFrozenFrames;
}

// Roots in the cell it is in; the facing turns away from the floor's edge
// and is left to chance on open ground.
void CEelPitcher::TakeRoot() {
    const CWorld& world = *GetWorld();
    state_ = timer_ == 0 ? kGrown : kRooted;
    rootX_ = x;
    rootY_ = static_cast<float>(ToCell(y) * 32);
    const bool left = world.HitTest(ToCell(x - 14), ToCell(y), CWorld::kHitGround);
    const bool right = world.HitTest(ToCell(x + 14), ToCell(y), CWorld::kHitGround);
    if (left && !right) facing_ = kRight;
    else if (right && !left) facing_ = kLeft;
    else facing_ = Random(2) == 0 ? kRight : kLeft;
}

void CEelPitcher::WallCheck() {
    const CWorld& world = *GetWorld();
    if (world.HitTest(ToCell(x - 16), ToCell(y), CWorld::kHitRightWall) ||
        world.HitTest(ToCell(x + 16), ToCell(y), CWorld::kHitLeftWall)) {
        vx_ = 0.0f;
        x = static_cast<float>(ToCell(x) * 32 + 16);
    }
}

void CEelPitcher::MoveSeed(float wind) {
    const CWorld& world = *GetWorld();
    Approach(vy_, kSeedFallSpeed, 1.0f);
    vx_ += (wind - vx_) * 0.2f;
    ClampF(-kMaxSway, vx_, kMaxSway);
    x += vx_;
    WallCheck();
    y += vy_;
    const int row = ToCell(y);
    if (row == ToCell(y - vy_)) return;
    if (world.HitTest(ToCell(x), row, CWorld::kHitGround) || row >= world.GetHeight()) TakeRoot();
    else WallCheck();
}

// The head eases to its height and swings back toward the root; a bigger
// plant catches more wind.
void CEelPitcher::Sway(float wind) {
    Approach(y, rootY_ - static_cast<float>(size_ * 32), kHeadSpeed);
    vx_ = vx_ + (wind - vx_) * static_cast<float>(size_) * 0.1f + (rootX_ - x) * 0.025f;
    ClampF(-kMaxSway, vx_, kMaxSway);
    x += vx_;
    WallCheck();
}

// Breaks back into a seed that falls and waits before it regrows.
void CEelPitcher::Thaw() {
    y += 16.0f;
    state_ = kSeed;
    timer_ = kRegrowFrames;
    new CStarBurst(x, y, CStarBurst::kBurst);
}

void CEelPitcher::Move() {
    const CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    const float wind = world->GetWind(ToCell(x), ToCell(y));
    switch (state_) {
    case kSeed:
        MoveSeed(wind);
        break;
    case kRooted:
        if (--timer_ == 0) state_ = kGrown;
        break;
    case kGrown:
        Sway(wind);
        break;
    case kFrozen:
        if (--timer_ == 0) Thaw();
        break;
    case kGone:
        Kill();
        break;
    default:
        break;
    }
}

// A grown head swallows a seed that lands on it; a seed that meets a grown
// head goes, and one that meets a plant already gone takes its size.
void CEelPitcher::MeetPlant(const CEelPitcher& other) {
    float ox = 0.0f;
    float oy = 0.0f;
    other.GetPos(ox, oy);
    if (IsSolid()) {
        if (InRange(x - 16, ox, x + 16) && InRange(y, oy, y + 16)) {
            if (other.state_ == kGrown) state_ = kGone;
            else size_ += other.size_;
        }
    } else if (state_ == kSeed) {
        if (InRange(ox - 16, x, ox + 16) && InRange(oy, y, oy + 16)) {
            if (other.state_ == kGone) size_ += other.size_;
            else state_ = kGone;
        }
    }
}

// A character on the head opens the mouth; a gear spring or needle under
// it is eaten (it sees the same region itself) and the plant grows.
void CEelPitcher::Contact(const CGameObject& other) {
    if (&other == this) return;
    float ox = 0.0f;
    float oy = 0.0f;
    other.GetPos(ox, oy);
    if (!InRange(x - 16, ox, x + 16)) return;
    if (other.GetType() == kTypeCharacter) {
        if (InRange(y - 16, oy, y)) mouthOpen_ = 1;
    } else if (InRange(y, oy, y + 40)) {
        ++size_;
    }
}

void CEelPitcher::Interact() {
    CWorld* world = GetWorld();
    if (!alive || world == nullptr) return;
    mouthOpen_ = 0;
    int cx = 0;
    int cy = 0;
    GetCell(cx, cy);
    if (state_ == kGrown) {
        for (CGameObject* const* o = world->QueryCells(cx - 2, cy - 2, cx + 2, cy + 2, kTypeCharacter); *o; ++o)
            Contact(**o);
        if (rootY_ - y > 16.0f) {
            for (CGameObject* const* o = world->QueryCells(cx - 1, cy - 1, cx + 1, cy + 1, kTypeIceBreath); *o;
                 ++o) {
                float ox = 0.0f;
                float oy = 0.0f;
                (*o)->GetPos(ox, oy);
                if (InRange(x - 16, ox, x + 16) && InRange(y, oy, y + 40)) Freeze();
            }
        }
    }
    for (CGameObject* const* o = world->QueryCells(cx - 1, cy - 1, cx + 1, cy + 1, kTypeEelPitcher); *o; ++o) {
        const auto* other = dynamic_cast<const CEelPitcher*>(*o);
        if (other != nullptr && other != this) MeetPlant(*other);
    }
    for (CGameObject* const* o = world->QueryCells(cx - 2, cy - 2, cx + 2, cy + 2, kTypeGearSpring); *o; ++o)
        Contact(**o);
    for (CGameObject* const* o = world->QueryCells(cx - 1, cy - 1, cx + 1, cy + 1, kTypeNeedle); *o; ++o)
        Contact(**o);
}

void CEelPitcher::Draw(CSurface& target) {
    if (!alive) return;
    ComputeScreenPos(-16, -16);
    if (WhollyOffTarget(target)) return;
    if (state_ == kSeed) {
        const HzRect seed{0, 0, 32, 32};
        target.Blit(sheet, screenX, screenY, &seed);
    } else if (IsSolid()) {
        DrawPlant(target);
    }
}

// Every piece lies between the head's cell and its root, within a cell of
// the leaning stem; the box is wider and taller than that. Most plants of a
// big stage are off the target.
bool CEelPitcher::WhollyOffTarget(const CSurface& target) const {
    const int lean = TruncToInt(rootX_ - x);
    const int depth = std::max(TruncToInt(rootY_ - y), 0);
    const int left = screenX + std::min(lean, 0) - 32;
    const int right = screenX + std::max(lean, 0) + 64;
    const int top = screenY - 32;
    const int bottom = screenY + depth + 96;
    return right <= 0 || bottom <= 0 || left >= target.Width() || top >= target.Height();
}

void CEelPitcher::DrawPlant(CSurface& target) {
    const int h = TruncToInt(rootY_ - y);
    const int u = IsFrozen() ? 96 : 0;
    const int c = facing_ == kLeft ? 32 : 64;
    const int m = mouthOpen_ ? 32 : 0;
    const int left = u + c;
    // A head still below its root shows nothing of itself.
    const int headBottom = m + (h < 16 ? h + 16 : 32);
    if (headBottom > m) {
        const HzRect head{left, m, left + 32, headBottom};
        target.Blit(sheet, screenX, screenY, &head);
    }
    if (h > 16) DrawStem(target, u, c, h);
    ComputeScreenPos(-16, -16);
    const int sx = screenX;
    const int sy = screenY;
    if (InRangeInt(17, h, 32)) {
        const HzRect leaves{left, 80, left + 32, h + 64};
        target.Blit(sheet, sx, sy + 32, &leaves);
    } else if (InRangeInt(33, h, 48)) {
        const HzRect upper{left, 64, left + 32, h + 32};
        const HzRect lower{left, 80, left + 32, 96};
        target.Blit(sheet, sx, sy + 32, &upper);
        target.Blit(sheet, sx, sy + h, &lower);
    } else if (h > 48) {
        const HzRect upper{left, 64, left + 32, 80};
        const HzRect lower{left, 80, left + 32, 96};
        target.Blit(sheet, sx, sy + 32, &upper);
        target.Blit(sheet, sx, sy + 48, &lower);
    }
}

// Pieces from under the head down to the root, slanting toward the root;
// the steeper the stem, the longer each piece.
void CEelPitcher::DrawStem(CSurface& target, int u, int c, int h) {
    const float lean = rootX_ - x;
    const int pieces = std::abs(TruncToInt(lean)) + 1;
    const int step = std::min(32, static_cast<int>(std::floor((rootY_ - y) / static_cast<float>(pieces) + 1.0f)));
    for (int s = 16; s < h; s += step) {
        const int k = std::min(h - s, step);
        ComputeScreenPos(lean * static_cast<float>(s - 16) / static_cast<float>(h - 16) - 16.0f + 0.5f, -16.0f);
        const HzRect piece{u, c, u + 32, c + k};
        target.Blit(sheet, screenX, screenY + 16 + s, &piece);
    }
}
