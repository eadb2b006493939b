#pragma once
#include "world/GameObject.h"

class CBGMBase;

// The base of the player kinds: what the world and the play scene ask of
// the player.
class CCharacter : public CGameObject {
public:
    virtual bool IsFrozen() const { return false; }
    virtual void Miss() {}
    virtual bool IsMissed() const = 0;
    // Where the camera should look, in integer map pixels. Not const: a
    // character may ease its look-ahead here.
    virtual void GetCameraTarget(int& tx, int& ty);

    // Sends player events here instead of to the game's music player
    // (tests listen this way); null restores the game's.
    static void SetBgmListener(CBGMBase* listener);

protected:
    // Passes a player event to the current background music player, if the
    // game has one.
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
};
