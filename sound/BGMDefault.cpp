/*
 * Plays the default music from six MIDI segments in resource/, each loaded into its own output at
 * Init, which fails if any segment fails to load. A tune picks a segment, and the overlay segment
 * plays on a gear-spring event. Other events set controller targets in CControlRamps, which Update
 * moves toward. Before a successful Init there are no ramps, and events are ignored.
 */
#include "sound/BGMDefault.h"

#include <cmath>
#include <numbers>
#include <string>

#include "sound/BgmSlots.h"
#include "sound/ControlRamps.h"
#include "sound/GameMIDIOutput.h"
#include "sound/MidiPerformance.h"

namespace {

struct SegmentInfo {
    const char* name;
    bool overlay;
    int64_t loopStart; // music time; 0, 0 loops nothing (the overlay)
    int64_t loopEnd;
};

constexpr SegmentInfo kSegments[CBGMDefault::kSegmentCount] = {
    {"Reset", false, 3072, 6144},    {"Main", false, 3072, 187392}, {"Geasprin", true, 0, 0},
    {"Clear", false, 12288, 24576},  {"Miss", false, 12288, 24576}, {"Explain", false, 3072, 187392},
};

// The values are the event numbers OnEvent receives, so their order matters.
enum Event : int { kFellAsleep, kWokeUp, kGearSpring, kNearestBanana, kBananaOffset };
constexpr float kRampStep = 1.0f;

int SegmentOfTune(int tune) {
    // Every in-game tune from BGM_GAMEHOBUN to BGM_GAMEELPITCHER shares the Main segment; an
    // unknown tune gives -1.
    if (tune >= BGM_GAMEHOBUN && tune <= BGM_GAMEELPITCHER) return CBGMDefault::kMain;
    if (tune == BGM_CLEAR) return CBGMDefault::kClear;
    if (tune == BGM_MISS) return CBGMDefault::kMiss;
    if (tune == BGM_EXPLAIN) return CBGMDefault::kExplain;
    return -1;
}

} // namespace

CBGMDefault::CBGMDefault() = default;
CBGMDefault::~CBGMDefault() = default;

const char* CBGMDefault::GetName() const { return "CBGMDefault"; }

bool CBGMDefault::Init() {
    for (int segment = 0; segment < kSegmentCount; ++segment) {
        if (!LoadSegment(segment)) {
            return false;
        }
    }
    ramps_ = std::make_unique<CControlRamps>(CMidiPerformance::Acquire());
    return true;
}

bool CBGMDefault::LoadSegment(int segment) {
    const SegmentInfo& info = kSegments[segment];
    auto output = std::make_unique<CGameMIDIOutput>();
    const std::string fileName = std::string("resource/") + info.name + ".mid";
    // Looping segments loop between their points, while the overlay plays once.
    if (output->Open(fileName.c_str(), info.overlay) != 0 || output->SetLoopPlayMode(!info.overlay) != 0 ||
        output->SetLoopPoints(info.loopStart, info.loopEnd) != 0) {
        return false;
    }
    if (segment == kGeasprin) {
        output->SetSegmentFlags(CGameMIDIOutput::kSegmentBeat);
    }
    segments_[segment] = std::move(output);
    return true;
}

ISoundOutput* CBGMDefault::GetSegment(int segment) const {
    return segment >= 0 && segment < kSegmentCount ? segments_[segment].get() : nullptr;
}

void CBGMDefault::PlaySegment(int segment) {
    if (segments_[segment]) {
        segments_[segment]->Play();
    }
}

void CBGMDefault::StartTune(int tune) {
    const int segment = SegmentOfTune(tune);
    // An unknown tune plays nothing and leaves lastPlayed_ as it was.
    if (segment < 0) {
        return;
    }
    PlaySegment(segment);
    lastPlayed_ = segment;
}

void CBGMDefault::StopTune() {
    if (segments_[lastPlayed_]) {
        segments_[lastPlayed_]->Stop();
    }
}

void CBGMDefault::OnEvent(int event, double value) {
    if (!ramps_) {
        return;
    }
    switch (event) {
    case kFellAsleep:
    case kWokeUp:
        for (int channel = 0; channel < CControlRamps::kChannels; ++channel) {
            const bool lullaby = channel == kLullabyChannel;
            // Falling asleep brings the lullaby channel's expression to 100 and every other
            // channel's to 0; waking up does the reverse.
            const bool audible = lullaby == (event == kFellAsleep);
            ramps_->SetTarget(CControlRamps::kExpression, channel, audible ? 100.0f : 0.0f, kRampStep);
        }
        break;
    case kGearSpring:
        PlaySegment(kGeasprin);
        break;
    case kNearestBanana:
        ramps_->SetTarget(CControlRamps::kVolume, kBananaChannel,
                          static_cast<float>(20.0 * std::exp(-0.00005 * value) + 90.0), kRampStep);
        break;
    case kBananaOffset:
        ramps_->SetTarget(CControlRamps::kPan, kBananaChannel,
                          static_cast<float>(std::atan(0.1 * value) * 100.0 / std::numbers::pi + 64.0), kRampStep);
        break;
    default:
        break;
    }
}

void CBGMDefault::Update() {
    if (ramps_) {
        ramps_->Update();
    }
}
