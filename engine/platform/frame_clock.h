// Game time for a frame from the real time since the last one, for hosts whose
// frames follow the display: a 90 or 120 Hz screen steps by its own interval,
// so every timing of the game runs at its real speed. A frame that comes more
// than two intervals late (a stall, the app coming back) steps one interval:
// the game slows for a moment instead of jumping ahead, as the desktop's pacer
// starts its count afresh.
#pragma once

#include <chrono>

namespace engine {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    explicit FrameClock(float interval = 1.0f / 60.0f) : interval_(interval) {}

    // Seconds to step the frame that starts at `now`; the first frame steps one interval.
    float tick(Clock::time_point now);
    // The next frame steps one interval (after the app was in the background).
    void restart() { started_ = false; }
    float interval() const { return interval_; }

private:
    float interval_;
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
