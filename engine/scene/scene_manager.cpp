/*
 * Holds scene changes as a single pending request that applyPending carries out, so the current
 * scene is not swapped while its nodes are being ticked. tick steps the nodes of the outgoing and
 * current scenes and drops the outgoing one once its fade time is up; buildDrawList shows one of
 * the two under a black overlay. Scenes dropped for good go through leave, while a scene covered
 * by a push only exits and waits on the stack.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/render/draw_pass.h"

namespace engine {

namespace {
// Collects strong references, parents before children, so a callback may add or remove nodes
// during the tick without upsetting the walk or freeing a node still in the list.
void collectWork(Node* n, std::vector<RefPtr<Node>>& out) {
    if (n->hasFrameWork()) out.emplace_back(n);
    for (auto& c : n->children()) collectWork(c.get(), out);
}
}  // namespace

SceneManager::~SceneManager() { shutdown(); }

void SceneManager::replace(RefPtr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    request_ = Request::Replace;
    requested_ = std::move(scene);
    requestedFade_ = fadeSeconds;
}

void SceneManager::push(RefPtr<Scene> scene) {
    if (!scene) return;
    request_ = Request::Push;
    requested_ = std::move(scene);
    requestedFade_ = 0;
}

bool SceneManager::pop() {
    if (request_ == Request::Push) {
        // Pushed and popped within one frame: nothing changes.
        request_ = Request::None;
        requested_ = nullptr;
        return true;
    }
    // The stack holds only the scenes beneath the running one, so empty means there is nothing to
    // return to; a replace already requested then stays pending.
    if (stack_.empty()) return false;
    request_ = Request::Pop;
    requested_ = nullptr;
    return true;
}

void SceneManager::enter(Scene* s) {
    s->onEnter();
    if (onSceneEntered) onSceneEntered(s);
}

void SceneManager::leave(RefPtr<Scene>& s) {
    if (!s) return;
    // A stacked scene already exited when it was covered, so onExit must not run a second time.
    if (s->isRunning()) s->onExit();
    s->cleanup();
    s = nullptr;  // released with all its nodes unless someone retained them
    if (onSceneReleased) onSceneReleased();
}

void SceneManager::tick(float dt, uint64_t frame) {
    std::vector<RefPtr<Node>> work;
    if (fadeOut_) collectWork(fadeOut_.get(), work);
    if (running_) collectWork(running_.get(), work);
    for (auto& n : work)
        if (n->isRunning()) n->tick(dt, frame);

    if (fadeOut_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ + kTimeEpsilon >= fadeTotal_) leave(fadeOut_);
    }
}

void SceneManager::applyPending() {
    // Cleared before any scene callback runs, so a request made from onEnter is kept for the next
    // call.
    Request req = std::exchange(request_, Request::None);
    RefPtr<Scene> next = std::move(requested_);
    requested_ = nullptr;
    switch (req) {
    case Request::None:
        return;
    case Request::Replace:
        if (fadeOut_) leave(fadeOut_);  // a new change ends the fade in progress
        if (requestedFade_ > 0 && running_) {
            fadeOut_ = running_;  // still runs until the fade ends; input waits meanwhile
            fadeTotal_ = requestedFade_;
            fadeElapsed_ = 0;
        } else {
            leave(running_);
        }
        running_ = next;
        enter(running_.get());
        return;
    case Request::Push:
        if (fadeOut_) leave(fadeOut_);
        if (running_) {
            // Exits without cleanup, so the covered scene keeps its actions and schedules for when
            // a pop enters it again.
            running_->onExit();
            stack_.push_back(running_);
        }
        running_ = next;
        enter(running_.get());
        return;
    case Request::Pop:
        if (stack_.empty()) return;
        if (fadeOut_) leave(fadeOut_);
        leave(running_);
        running_ = stack_.back();
        stack_.pop_back();
        enter(running_.get());
        return;
    }
}

DrawList SceneManager::buildDrawList(Size visible) {
    DrawPass pass({0, 0, visible.width, visible.height});
    float overlay = 0;
    Scene* shown = running_.get();
    if (fadeOut_ && fadeTotal_ > 0) {
        // Through black: the old scene darkens over the first half, the new one clears over the second.
        auto p = static_cast<float>(fadeElapsed_ / fadeTotal_);
        // With a fade of 2 s, 0.5 s in gives p = 0.25: the old scene under overlay 0.5, alpha 128.
        // At 1.5 s the new scene has the same overlay.
        if (p < 0.5f) {
            shown = fadeOut_.get();
            overlay = p * 2;
        } else {
            overlay = (1 - p) * 2;
        }
    }
    if (shown) shown->visit(pass, Affine::identity(), 255);
    DrawList list = pass.finish();
    if (overlay > 0) {
        DrawCommand cmd;
        auto a = static_cast<uint8_t>(std::min(1.0f, overlay) * 255 + 0.5f);
        appendQuad(cmd, Affine::identity(), {0, 0, visible.width, visible.height}, 0, 0, 1, 1, {0, 0, 0, a});
        // Appended after the pass is finished, so it covers the scene whatever global z its nodes
        // use.
        list.push_back(std::move(cmd));
    }
    return list;
}

void SceneManager::shutdown() {
    leave(fadeOut_);
    leave(running_);
    for (auto& s : stack_) leave(s);
    stack_.clear();
}

}  // namespace engine
