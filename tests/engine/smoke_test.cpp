/*
 * Steps an engine built with null pointers once and expects its first scene to be running.
 */
#include <gtest/gtest.h>

#include "engine/platform/engine.h"
#include "engine/scene/sprite.h"

TEST(Smoke, EngineRunsAScene) {
    engine::Engine e({}, nullptr, nullptr, nullptr);
    auto scene = engine::make<engine::Scene>();
    e.scenes().runFirst(scene);
    e.step(1.0f / 60);
    EXPECT_EQ(e.scenes().running(), scene.get());
}
