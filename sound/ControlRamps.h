#pragma once
#include <array>
#include <memory>

#include "sound/ControlTool.h"
#include "sound/MidiPerformance.h"


// Smooth channel volume, pan and expression for the game's tunes. Each of the
// 16 channels has a ramp per controller that moves its current value towards
// a target by a step per Update and sends the controller whenever the whole
// part of the value changes. Every ramp starts where its channel is: at the
// defaults a new tune sets (volume 100, pan 64, expression 100), and the
// tune's own volume, pan and expression changes become a ramp's current,
// last sent and target value.
class CControlRamps : public IControlListener {
public:
    // The tables, in the order Update walks them.
    enum Table : int { kVolume, kPan, kExpression, kTableCount };
    static constexpr int kChannels = 16;

    struct Ramp {
        float current;
        float lastSent;
        float target;
        float step;
    };
    // Where every channel starts, in table order.
    static constexpr float kDefaults[kTableCount] = {100.0f, 64.0f, 100.0f};

    // Listens to the performance's tunes until destroyed; a null performance
    // keeps the tables but sends nothing.
    explicit CControlRamps(std::shared_ptr<CMidiPerformance> performance);
    ~CControlRamps() override;
    CControlRamps(const CControlRamps&) = delete;
    CControlRamps& operator=(const CControlRamps&) = delete;

    // As when the tune itself sets the value: no ramp until a new target.
    void SetPan(int channel, float value);
    void SetExpression(int channel, float value);
    // Moves towards `target` by |step| per Update; a step of 0 holds still.
    void SetTarget(Table table, int channel, float target, float step);
    Ramp GetRamp(Table table, int channel) const;

    // Once per frame: moves every ramp one step and sends what changed,
    // allocating nothing.
    void Update();

    void OnSongControl(int channel, int controller, int value) override;

private:
    // Moves the ramps (tool lock taken) and sends through `send`, if any.
    void Step(const ControlSender* send);
    void Record(Table table, int channel, float value);
    void Hold(Table table, int channel, float value); // lock held

    std::shared_ptr<CMidiPerformance> performance_;
    std::shared_ptr<CControlTool> tool_;
    std::array<std::array<Ramp, kChannels>, kTableCount> ramps_;
};
