#include "sound/ControlTool.h"

void CControlTool::SetListener(IControlListener* listener) {
    std::lock_guard<std::mutex> guard(lock_);
    listener_ = listener;
}

void CControlTool::Report(int channel, int controller, int value) {
    std::lock_guard<std::mutex> guard(lock_);
    if (listener_ != nullptr) {
        // Only the low four bits of the channel are passed on, so the listener always gets 0-15.
        listener_->OnSongControl(channel & 0x0F, controller, value);
    }
}
