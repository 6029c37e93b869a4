// Runs one scene at a time: replace at once or with a fade through black, push
// and pop on a stack. During a fade both scenes run and input is not delivered;
// the old scene is released when the fade ends.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneManager {
public:
    ~SceneManager();

    // The current scene; during a fade, the incoming one.
    Scene* running() const { return running_.get(); }
    // The scene being faded out, or null.
    Scene* outgoing() const { return fadeOut_.get(); }
    bool inTransition() const { return bool(fadeOut_); }

    // Requests take effect at the end of the current frame's update; one per
    // frame, the last one wins (a pop cancels a push made in the same frame).
    void runFirst(RefPtr<Scene> scene) { replace(std::move(scene), 0); }
    void replace(RefPtr<Scene> scene, float fadeSeconds = 0);
    void push(RefPtr<Scene> scene);
    // Returns false (and keeps the running scene) when nothing lies beneath it.
    bool pop();
    // Scenes on the stack, the running one included.
    size_t depth() const { return stack_.size() + (running_ ? 1 : 0); }

    // Ticks the running scene(s): schedules, then actions, node by node.
    void tick(float dt, uint64_t frame);
    // Applies a requested change; called by the engine after tick.
    void applyPending();
    // The screen's commands, fade overlay included.
    DrawList buildDrawList(Size visible);

    // Told whenever a scene starts running (an incoming one at the start of its fade).
    std::function<void(Scene*)> onSceneEntered;
    // Told after a scene was let go (replaced, popped, or at the end of its fade).
    std::function<void()> onSceneReleased;
    // Ends everything: running, incoming and stacked scenes exit and are released.
    void shutdown();

private:
    enum class Request { None, Replace, Push, Pop };
    void enter(Scene* s);
    void leave(RefPtr<Scene>& s);

    RefPtr<Scene> running_;
    RefPtr<Scene> fadeOut_;    // the old scene during a fade
    double fadeTotal_ = 0, fadeElapsed_ = 0;  // double: sums of frame steps
    std::vector<RefPtr<Scene>> stack_;

    Request request_ = Request::None;
    RefPtr<Scene> requested_;
    float requestedFade_ = 0;
};

}  // namespace engine
