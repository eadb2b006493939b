/*
 * A burst of twelve star particles about a point: the constructor sets each particle's velocity
 * and life by mode, Animate damps and moves every particle each frame, and the object dies once no
 * particle has life left. Draw blits each living particle as a 5 x 5 star from the stars sheet,
 * offset from the burst point.
 */
#include "world/StarBurst.h"

#include <cmath>
#include <numbers>

#include "common/Random.h"
#include "platform/Surface.h"
#include "world/ClassList.h"
#include "world/SpriteSheets.h"

namespace {

// A speed factor of 0.5 to 1.5 from one draw of the generator.
float RandomSpeed() { return static_cast<float>(Random(4096)) / 8192.0f + 0.5f; }

} // namespace

CStarBurst::CStarBurst(float px, float py, int mode) : mode_(mode) {
    JoinClassList(kClassStarBurst);
    x = px;
    y = py;
    SetType(kTypeStarBurst);
    sheet = &GetSpriteSheets().Get(CSpriteSheets::kStars);
    if (mode != kBurst && mode != kSplash) {
        // A burst of any other mode dies here with count_ 0, so Animate and Draw loop over
        // nothing.
        alive = 0;
        return;
    }
    count_ = kParticleCount;
    for (int i = 0; i < count_; ++i) {
        Particle& p = particles_[i];
        if (mode == kBurst) {
            // Particle i leaves at i * 30 degrees, so the twelve make an even ring, each with its
            // own random speed.
            const float angle = static_cast<float>(i * 2 * std::numbers::pi / kParticleCount);
            p.vx = RandomSpeed() * 4.0f * std::cos(angle);
            p.vy = RandomSpeed() * 4.0f * std::sin(angle);
            p.life = 40;
        } else {
            // Splash particles start straight up, with random speed and a random sideways offset
            // instead of sideways speed.
            p.vy = RandomSpeed() * -16.0f;
            p.offsetX = (static_cast<float>(Random(4096)) / 4096.0f - 0.5f) * 32.0f;
            p.life = 35 + Random(10);
        }
    }
    // star picks the picture: star 22 takes column 22 >> 2 = 5 and row 22 & 3 = 2.
    for (int i = 0; i < count_; ++i) particles_[i].star = Random(64);
}

void CStarBurst::Animate() {
    bool allFinished = true;
    for (int i = 0; i < count_; ++i) {
        Particle& p = particles_[i];
        if (p.life > 0) {
            --p.life;
            allFinished = false;
        }
        // Speeds decay by 0.9 a frame, 4 then 3.6 then 3.24, so a particle travels at most 9 times
        // its starting speed in all.
        p.vx *= p.damping;
        p.vy *= p.damping;
        p.offsetX += p.vx;
        p.offsetY += p.vy;
    }
    // Dead particles keep moving but Draw skips them; only when all are finished does the burst
    // die.
    if (allFinished) Kill();
}

void CStarBurst::Draw(CSurface& target) {
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        if (p.life <= 0) continue;
        ComputeScreenPos(p.offsetX, p.offsetY);
        // Pictures are 5 pixels apart, so star 22 is drawn from (25, 10).
        const int left = (p.star >> 2) * 5;
        const int top = (p.star & 3) * 5;
        const HzRect star{left, top, left + 5, top + 5};
        target.Blit(sheet, screenX, screenY, &star);
    }
}
