/*
 * Keeps per-channel ramps for volume, pan and expression and drives them from two sides. The
 * control tool reports the tune's own changes through OnSongControl, which snaps a ramp to the
 * reported value. Game code sets targets, and Update steps every ramp and sends the changed whole
 * values through the performance. Every table access happens under the tool's lock, which
 * OnSongControl already holds when it is called.
 */
#include "sound/ControlRamps.h"

#include <cmath>

#include "sound/MidiPerformance.h"

namespace {
// MIDI controller numbers in table order: volume, pan, expression.
constexpr int kControllers[CControlRamps::kTableCount] = {7, 10, 11};

bool IsChannel(int channel) { return channel >= 0 && channel < CControlRamps::kChannels; }
} // namespace

CControlRamps::CControlRamps(std::shared_ptr<CMidiPerformance> performance)
    : performance_(std::move(performance)), tool_(std::make_shared<CControlTool>()) {
    for (int table = 0; table < kTableCount; ++table) {
        ramps_[table].fill(Ramp{kDefaults[table], kDefaults[table], kDefaults[table], 0.0f});
    }
    tool_->SetListener(this);
    if (performance_ != nullptr) {
        performance_->SetTool(tool_);
    }
}

CControlRamps::~CControlRamps() {
    // The listener is cleared first, so a report that arrives during teardown finds no listener
    // instead of this object.
    tool_->SetListener(nullptr);
    if (performance_ != nullptr) {
        performance_->SetTool(nullptr);
    }
}

// The tool holds its lock while it reports.
void CControlRamps::OnSongControl(int channel, int controller, int value) {
    for (int table = 0; table < kTableCount; ++table) {
        if (controller == kControllers[table]) {
            // A controller outside the three tables is ignored.
            Hold(static_cast<Table>(table), channel, static_cast<float>(value));
        }
    }
}

void CControlRamps::Hold(Table table, int channel, float value) {
    if (IsChannel(channel)) {
        // Current, last sent and target all take the value and the step becomes 0, so the next
        // Update neither moves nor resends it.
        ramps_[table][channel] = Ramp{value, value, value, 0.0f};
    }
}

void CControlRamps::Record(Table table, int channel, float value) {
    std::lock_guard<std::mutex> hold(tool_->Lock());
    Hold(table, channel, value);
}

void CControlRamps::SetPan(int channel, float value) { Record(kPan, channel, value); }

void CControlRamps::SetExpression(int channel, float value) { Record(kExpression, channel, value); }

void CControlRamps::SetTarget(Table table, int channel, float target, float step) {
    if (IsChannel(channel) && table >= 0 && table < kTableCount) {
        std::lock_guard<std::mutex> hold(tool_->Lock());
        ramps_[table][channel].target = target;
        ramps_[table][channel].step = step;
    }
}

CControlRamps::Ramp CControlRamps::GetRamp(Table table, int channel) const {
    if (!IsChannel(channel) || table < 0 || table >= kTableCount) {
        return Ramp{0.0f, 0.0f, 0.0f, 0.0f};
    }
    std::lock_guard<std::mutex> hold(tool_->Lock());
    return ramps_[table][channel];
}

// The performance's lock is held around the whole round (its own lock
// inside), so that a tune's control change is either in the tables before
// the round reads them or sent after the round's own.
void CControlRamps::Update() {
    if (performance_ == nullptr) {
        // Without a performance the ramps still advance and lastSent still follows them; only the
        // sending is skipped.
        Step(nullptr);
        return;
    }
    performance_->UpdateControls([this](const ControlSender& send) { Step(&send); });
}

void CControlRamps::Step(const ControlSender* send) {
    std::lock_guard<std::mutex> hold(tool_->Lock());
    for (int channel = 0; channel < kChannels; ++channel) {
        for (int table = 0; table < kTableCount; ++table) {
            Ramp& ramp = ramps_[table][channel];
            // Example: current 100, target 90 and step 3 or -3 give 97, 94, 91, then 90 clamped by
            // fmax; only the size of the step counts.
            if (ramp.step != 0.0f && ramp.current != ramp.target) {
                const float step = std::fabs(ramp.step);
                ramp.current = ramp.current < ramp.target ? std::fmin(ramp.current + step, ramp.target)
                                                          : std::fmax(ramp.current - step, ramp.target);
            }
            // Only whole-number changes are sent: 64.0 to 64.5 sends nothing, and 64.5 to 65.2
            // sends 65.
            const float whole = std::floor(ramp.current);
            if (whole != ramp.lastSent) {
                ramp.lastSent = whole;
                if (send != nullptr) {
                    (*send)(channel, kControllers[table], static_cast<int>(whole));
                }
            }
        }
    }
}
