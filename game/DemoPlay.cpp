#include "game/DemoPlay.h"

#include "data/FileLister.h"
#include "data/Paths.h"
#include "game/InputSource.h"
#include "game/Random.h"

namespace {

constexpr int32_t kStartPhase = 100;
constexpr int32_t kPickPhase = 80;

} // namespace

void CDemoPlay::Start() {
    if (running_) {
        return;
    }
    SetInputSource(&GetReplayInputSource());
    phase_ = kStartPhase;
    running_ = true;
}

void CDemoPlay::Stop() {
    if (!running_) {
        return;
    }
    SetInputSource(&GetLiveInputSource());
    current_.clear();
    running_ = false;
}

void CDemoPlay::Draw(CSurface&, CNaviLabel*) {
    if (!running_) {
        return;
    }
    if (phase_ != 0) {
        ++phase_;
    }
    // Nothing plays yet, so the current replay is always at its end.
    if (phase_ < kPickPhase) {
        return;
    }
    if (PickNext().empty()) {
        Stop();
        return;
    }
    // A replay file exists, but playing one back comes with the replay
    // player; until then the demo ends here too.
    Stop();
}

std::string CDemoPlay::PickNext() const {
    CFileLister lister;
    lister.SetFolder(GetBaseFolder());
    lister.SetPattern("*.hzr");
    lister.SetSubfolders(true);
    std::string choice;
    int32_t candidates = 0;
    std::string name;
    while (lister.Next(name) == 0) {
        if (name == current_) {
            continue;
        }
        ++candidates;
        if (Random(candidates) == 0) {
            choice = name;
        }
    }
    return choice;
}

CDemoPlay& GetDemoPlay() {
    static CDemoPlay demo;
    return demo;
}
