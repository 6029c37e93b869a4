// Base of every timed or instant action a node runs. Concrete actions and the
// builder functions live in actions.h; easing in easing.h.
#pragma once

#include <memory>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;

    // Called when the action (re)starts on a target; reads the target's current state.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds and returns the time it did not use (> 0 only once done).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Total duration in seconds; -1 for endless.
    virtual float duration() const = 0;

    Node* target() const { return target_; }
    int tag = -1;

protected:
    Node* target_ = nullptr;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace engine
