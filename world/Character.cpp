/*
 * Implements the shared player helpers. The camera target is the truncated position, and music
 * events are forwarded to the global sink only when one is set. The file also surveys the live
 * bananas for the music and checks for needles within reach, which leads to a miss.
 */
#include "world/Character.h"

#include <algorithm>

#include "common/InputSource.h"
#include "world/BgmEventSink.h"
#include "world/ClassList.h"
#include "world/World.h"
#include "world/WorldMath.h"

void CCharacter::GetCameraTarget(int& tx, int& ty) {
    tx = TruncToInt(x);
    ty = TruncToInt(y);
}

void CCharacter::SendBgmEvent(int event, float value) {
    if (IBgmEventSink* sink = GetBgmEventSink()) sink->OnBgmEvent(event, value);
}

CCharacter::BananaSurvey CCharacter::SurveyBananas(int cx, float farAway) const {
    BananaSurvey survey{farAway, 0.0f};
    int count = 0;
    int offsetSum = 0;
    const CObjectList& bananas = ClassList(kClassBanana);
    for (size_t i = 0; i < bananas.Size(); ++i) {
        const CGameObject* banana = bananas.At(i);
        if (banana == nullptr || !banana->IsAlive()) continue;
        int bx = 0;
        int by = 0;
        banana->GetCell(bx, by);
        // Distance is measured to the banana's cell centre, not to its stored position; a banana
        // in cell (3, 1) counts from (112, 48).
        const float dx = static_cast<float>(bx * 32 + 16) - x;
        const float dy = static_cast<float>(by * 32 + 16) - y;
        survey.nearest = std::min(survey.nearest, dx * dx + dy * dy);
        ++count;
        // Offsets are whole columns, so bananas in columns 5 and 8, seen from column 6, give a
        // mean of (-1 + 2) / 2 = 0.5.
        offsetSum += bx - cx;
    }
    if (count != 0) survey.meanOffset = static_cast<float>(offsetSum) / static_cast<float>(count);
    return survey;
}

bool CCharacter::TouchNeedles(int cx, int cy) {
    if (!NeedleWithinReach(cx, cy)) return false;
    Miss();
    return true;
}

bool CCharacter::NeedleWithinReach(int cx, int cy) const {
    for (CGameObject* const* it = GetWorld()->QueryCells(cx - 2, cy - 2, cx + 2, cy + 2, kTypeNeedle); *it; ++it) {
        float nx = 0.0f;
        float ny = 0.0f;
        (*it)->GetPos(nx, ny);
        const float dx = nx - x;
        const float dy = ny - y;
        if (dx * dx + dy * dy < 256.0f) return true;
    }
    return false;
}

bool CCharacter::Held(int key) { return GetInputSource().IsHeld(key); }

bool CCharacter::Pressed(int key) { return GetInputSource().IsPressed(key); }
