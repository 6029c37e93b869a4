/*
 * Accepts the measured gap only from zero to two intervals; last_ moves on either way, so stalls
 * never accumulate.
 */
#include "engine/platform/frame_clock.h"

namespace engine {

float FrameClock::tick(Clock::time_point now) {
    float dt = interval_;
    if (started_) {
        float measured = std::chrono::duration<float>(now - last_).count();
        if (measured >= 0 && measured <= 2 * interval_) dt = measured;
    }
    started_ = true;
    last_ = now;
    return dt;
}

}  // namespace engine
