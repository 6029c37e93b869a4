// A running headless engine with one scene, and touch helpers that step frames
// at 1/60 s the way a host delivers input.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/engine.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60;

inline engine::EngineConfig quietConfig() {
    engine::EngineConfig c;
    c.storeFile = "";
    return c;
}

class UiTest : public ::testing::Test {
protected:
    UiTest() : e(quietConfig(), nullptr, nullptr, nullptr), scene(engine::make<engine::Scene>()) {
        e.scenes().runFirst(scene);
        e.step(kFrame);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(kFrame);
    }
    void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 1) {
        e.input().queueTouch(phase, id, at);
        e.step(kFrame);
    }
    void tap(engine::Vec2 at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }
    // Moves the finger from `from` to `to` in `steps` frames, one move a frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
        if (release) touch(engine::TouchPhase::Ended, to);
    }

    engine::Engine e;
    engine::RefPtr<engine::Scene> scene;
};

// A picture of a given size with no file behind it.
inline engine::RefPtr<engine::Texture> picture(int w, int h) {
    return engine::make<engine::Texture>("test picture", w, h);
}

// Records what a widget's handler hears.
struct Recorder {
    std::vector<engine::TouchEvent> events;
    engine::Widget::TouchHandler handler() {
        return [this](engine::Widget*, engine::TouchEvent t) { events.push_back(t); };
    }
};

}  // namespace uitest
