// A running scene in a headless engine, stepped at a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/engine.h"

namespace frame_steps {

constexpr float kDt = 1.0f / 60;

class RunningScene : public ::testing::Test {
protected:
    engine::Engine engine{{}, nullptr, nullptr, nullptr};
    engine::Scene* scene = nullptr;

    void SetUp() override {
        auto s = engine::make<engine::Scene>();
        scene = s.get();
        engine.scenes().runFirst(s);
        engine.step(kDt);  // the scene runs from here on
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }

    // Frames stepped until `n` runs no action; limit + 1 if it never stops.
    int framesUntilIdle(engine::Node* n, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            engine.step(kDt);
            if (!n->isRunningActions()) return i;
        }
        return limit + 1;
    }
};

}  // namespace frame_steps
