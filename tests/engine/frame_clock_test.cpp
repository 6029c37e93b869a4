// Game time per frame from the real time between frames.
#include <gtest/gtest.h>

#include "engine/platform/frame_clock.h"

using engine::FrameClock;
using namespace std::chrono_literals;

TEST(FrameClock, StepsByTheDisplaysOwnIntervalAndOneIntervalAfterAStall) {
    struct Case {
        std::chrono::microseconds gap;
        float step;
    };
    const float interval = 1.0f / 60;
    const Case cases[] = {
        {16667us, 1.0f / 60},   // 60 Hz
        {11111us, 1.0f / 90},   // 90 Hz
        {8333us, 1.0f / 120},   // 120 Hz
        {33333us, 1.0f / 30},   // a slow frame, two intervals: still real time
        {33400us, interval},    // just past two intervals: a stall steps one interval
        {2s, interval},         // the app was held up
    };
    for (const Case& c : cases) {
        FrameClock clock(interval);
        auto t = FrameClock::Clock::time_point{} + 10s;
        EXPECT_FLOAT_EQ(clock.tick(t), interval) << "the first frame";
        EXPECT_NEAR(clock.tick(t + c.gap), c.step, 1e-5f) << c.gap.count();
    }
}

TEST(FrameClock, ARestartedClockStepsOneIntervalFirst) {
    FrameClock clock(1.0f / 60);
    auto t = FrameClock::Clock::time_point{} + 10s;
    clock.tick(t);
    clock.tick(t + 8333us);
    clock.restart();
    EXPECT_FLOAT_EQ(clock.tick(t + 20ms), 1.0f / 60);
    EXPECT_NEAR(clock.tick(t + 20ms + 8333us), 1.0f / 120, 1e-5f);
}
