#include "desktop/window_pacer.h"

namespace host {

std::chrono::nanoseconds FramePacer::waitBeforeFrame(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        due_ = now + interval_;
        return std::chrono::nanoseconds(0);
    }
    if (now < due_) {
        auto wait = due_ - now;
        due_ += interval_;
        return wait;
    }
    // Late: keep the rhythm when a little behind, start afresh when far behind.
    if (now - due_ > interval_) due_ = now + interval_;
    else due_ += interval_;
    return std::chrono::nanoseconds(0);
}

}  // namespace host
