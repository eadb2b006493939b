#pragma once
#include <array>
#include <memory>

#include "sound/BGMBase.h"

class CControlRamps;
class CGameMIDIOutput;
class ISoundOutput;

// The game's own tunes from "resource/": the stage tune leans towards the
// bananas (channel 5's volume and pan), only the lullaby channel stays
// audible while Hobun sleeps, and a spring jingle plays over the tune when
// Hobun touches a gear spring.
class CBGMDefault : public CBGMBase {
public:
    enum Segment : int { kReset, kMain, kGeasprin, kClear, kMiss, kExplain, kSegmentCount };
    // Where the player character's events go.
    static constexpr int kBananaChannel = 5;
    static constexpr int kLullabyChannel = 15;

    CBGMDefault();
    ~CBGMDefault() override;

    void StartTune(int tune) override;
    void StopTune() override;
    void OnEvent(int event, double value) override;
    void Update() override;
    const char* GetName() const override;
    // Loads the six tunes; false as soon as one cannot be used.
    bool Init() override;

    // The loaded segment, null before Init.
    ISoundOutput* GetSegment(int segment) const;
    // The channel controller, null before Init.
    const CControlRamps* GetControlRamps() const { return ramps_.get(); }

private:
    bool LoadSegment(int segment);
    void PlaySegment(int segment);

    std::unique_ptr<CControlRamps> ramps_;
    std::array<std::unique_ptr<CGameMIDIOutput>, kSegmentCount> segments_;
    int lastPlayed_ = kReset;
};
