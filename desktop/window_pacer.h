// Keeps the window's frames at a steady rate when vsync does not (no vsync,
// or a display faster than 60 Hz): each frame has a due time one interval after
// the last; a frame that is more than one interval late starts the count afresh
// instead of rushing to catch up. Where vsync already holds 60 Hz the host
// resyncs instead of waiting, so the two never fight over a vblank.
#pragma once

#include <chrono>

namespace host {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    explicit FramePacer(std::chrono::nanoseconds interval = std::chrono::nanoseconds(16'666'667))
        : interval_(interval) {}

    // Called as a frame is about to start: how long to wait from `now` before
    // starting it. The first frame starts at once.
    std::chrono::nanoseconds waitBeforeFrame(Clock::time_point now);
    // The next frame is due one interval after `now` (vsync set this frame's time).
    void resync(Clock::time_point now) {
        started_ = true;
        due_ = now + interval_;
    }

private:
    std::chrono::nanoseconds interval_;
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace host
