#pragma once
#include "world/Contacts.h"
#include "world/GameObject.h"
#include "world/World.h"
#include "world/WorldMath.h"

// The base of the player kinds: what the world and the play scene ask of
// the player.
class CCharacter : public CGameObject {
public:
    // Events the player sends to the background music player.
    enum BgmEvent : int {
        kEventFellAsleep = 0,
        kEventWokeUp = 1,
        kEventGearSpring = 2,
        kEventNearestBanana = 3,
        kEventBananaOffset = 4,
    };

    virtual bool IsFrozen() const { return false; }
    virtual void Miss() {}
    virtual bool IsMissed() const = 0;
    // Where the camera should look, in integer map pixels. Not const: a
    // character may ease its look-ahead here.
    virtual void GetCameraTarget(int& tx, int& ty);

protected:
    // Temperature bands: beyond kCold the character freezes, beyond kCool it
    // gains ice power; below -kCold it burns, below -kCool it is pushed away.
    static constexpr float kCold = 1.0f / 256;
    static constexpr float kCool = 1.0f / 4096;

    // The player's keys on the current input source (live or replay).
    static bool Held(int key);
    static bool Pressed(int key);
    // Passes a player event to the world's music event sink, if any.
    static void SendBgmEvent(int event, float value);

    // What the music hears about the bananas: the squared distance to the
    // nearest live banana's cell centre (farAway when there is none) and the
    // mean column offset of all live bananas from column cx.
    struct BananaSurvey {
        float nearest;
        float meanOffset;
    };
    BananaSurvey SurveyBananas(int cx, float farAway) const;

    // True when a live needle's centre is closer than 16 pixels; the needles
    // are looked for within two cells of cell (cx, cy).
    bool NeedleWithinReach(int cx, int cy) const;
    // A needle within reach is a miss; true when it was.
    bool TouchNeedles(int cx, int cy);

    // Calls onTop(top) for each solid eel pitcher within two cells of
    // (cx, cy) whose head the centre is on, top being where the centre
    // rests; the position is read afresh for each, after the last call.
    template <class OnTop>
    void ForEachEelPitcherHead(int cx, int cy, OnTop onTop) {
        for (CGameObject* const* o = GetWorld()->QueryCells(cx - 2, cy - 2, cx + 2, cy + 2, kTypeEelPitcher); *o; ++o) {
            if (!IsSolidObject(**o)) continue;
            float ex = 0.0f;
            float ey = 0.0f;
            (*o)->GetPos(ex, ey);
            if (InRange(ex - 16, x, ex + 16) && InRange(ey - 14, y, ey)) onTop(ey - 14.0f);
        }
    }

    // Calls onTouch(size) for each ice ball bigger than 10 within 16 pixels,
    // looked for within two cells of (cx, cy).
    template <class OnTouch>
    void ForEachFreezingBall(int cx, int cy, OnTouch onTouch) {
        for (CGameObject* const* o = GetWorld()->QueryCells(cx - 2, cy - 2, cx + 2, cy + 2, kTypeIceBreath); *o; ++o) {
            const int size = SizeOf(**o);
            float bx = 0.0f;
            float by = 0.0f;
            (*o)->GetPos(bx, by);
            const float dx = bx - x;
            const float dy = by - y;
            if (size > 10 && dx * dx + dy * dy < 256.0f) onTouch(size);
        }
    }
};
