/*
 * Runs the demo replays with a phase counter around a recorder made on first draw. Phase 0 is
 * playing; negative phases fade in toward 0, and after a replay ends the phase climbs from 1 until
 * kPickPhase loads the next one. Start and Stop switch the input source between replay and live,
 * and Stop also drops the recorder and the memory of unplayable files.
 */
#include "game/DemoPlay.h"

#include <algorithm>
#include <cstdlib>

#include "data/DataFolders.h"
#include "data/Paths.h"
#include "common/InputSource.h"
#include "game/NaviBar.h"
#include "common/Random.h"
#include "game/ReplayRecorder.h"
#include "platform/Surface.h"

namespace {

// Already past kPickPhase, so the first replay end the recorder reports loads a file at once, on a
// dark screen.
constexpr int32_t kDemoStartPhase = 100;
// After an end the phase counts 1 to 80: brightness falls from 200 at 40 to 0 at 60, then 20 dark
// frames pass.
constexpr int32_t kPickPhase = 80;
// 600 - 600 gives 0 here, rising to 200 by -40; the replay steps only once the phase is 0.
constexpr int32_t kFadeInPhase = -60;
// Brightness 600 - |10 x phase|, at most 200 of 256: the demo stays dimmed
// and fades over 20 frames at each end.
constexpr int32_t kFadeBase = 600;
constexpr int32_t kFadeStep = 10;
constexpr int32_t kMaxBrightness = 200;

} // namespace

CDemoPlay::CDemoPlay() = default;
CDemoPlay::~CDemoPlay() = default;

void CDemoPlay::Start() {
    if (running_) {
        return;
    }
    SetInputSource(&GetReplayInputSource());
    phase_ = kDemoStartPhase;
    running_ = true;
}

void CDemoPlay::Stop() {
    if (!running_) {
        return;
    }
    SetInputSource(&GetLiveInputSource());
    recorder_.reset();
    current_.clear();
    unplayable_.clear();
    running_ = false;
}

void CDemoPlay::Draw(CSurface& target, CNaviLabel* caption) {
    if (!running_) {
        return;
    }
    // Zero is held, so the count moves only while fading or waiting.
    if (phase_ != 0) {
        ++phase_;
    }
    if (!recorder_) {
        recorder_ = std::make_unique<CReplayRecorder>();
    }
    if (recorder_->IsAtEnd()) {
        // Below kPickPhase the ended replay stays drawn while it fades.
        if (phase_ >= kPickPhase) {
            if (!LoadNext()) {
                Stop();
                return;
            }
            if (caption != nullptr) {
                caption->SetText("デモプレイ：" + NamePart(current_));
            }
            phase_ = kFadeInPhase;
        } else if (phase_ == 0) {
            // Leaving 0 starts the count toward kPickPhase.
            phase_ = 1;
        }
    }
    if (phase_ == 0) {
        recorder_->Step();
    }
    recorder_->Draw(target);
    target.Brightness(std::clamp(kFadeBase - std::abs(kFadeStep * phase_), 0, kMaxBrightness));
}

// A file that does not play is left out from then on and another is tried.
bool CDemoPlay::LoadNext() {
    // Each failure grows unplayable_, so PickNext runs out of names and the loop ends.
    for (std::string name = PickNext(); !name.empty(); name = PickNext()) {
        if (recorder_->Load(name) == CReplayRecorder::kLoaded) {
            current_ = name;
            return true;
        }
        unplayable_.insert(name);
    }
    recorder_->Reset();
    return false;
}

std::string CDemoPlay::PickNext() const {
    std::string choice;
    int32_t candidates = 0;
    for (const std::string& name : ListDataFiles("*.hzr")) {
        // The replay just shown is skipped: with one playable file nothing is picked after it and
        // the demo stops.
        if (name == current_ || unplayable_.count(name) != 0) {
            continue;
        }
        ++candidates;
        // The k-th candidate replaces the choice when FlickerRandom(k) is 0, so one pass over the
        // list picks without storing it.
        if (FlickerRandom(candidates) == 0) {
            choice = name;
        }
    }
    return choice;
}

CDemoPlay& GetDemoPlay() {
    // One demo shared by every scene that shows it, made on first use.
    static CDemoPlay demo;
    return demo;
}
