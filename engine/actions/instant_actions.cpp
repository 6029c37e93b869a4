#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine::act {

namespace {

class Show : public InstantAction {
public:
    explicit Show(bool on) : on_(on) {}

protected:
    void fire() override { target_->setVisible(on_); }

private:
    bool on_;
};

class Call : public InstantAction {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void fire() override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 at) : at_(at) {}

protected:
    void fire() override { target_->setPosition(at_); }

private:
    Vec2 at_;
};

// The node's tick holds a reference to the target, so the node outlives this
// step even when its parent held the last one; clean-up only marks this action
// stopped, it is freed after the step.
class RemoveSelf : public InstantAction {
protected:
    void fire() override { target_->removeFromParent(true); }
};

}  // namespace

ActionPtr show() { return std::make_unique<Show>(true); }
ActionPtr hide() { return std::make_unique<Show>(false); }
ActionPtr call(std::function<void()> fn) { return std::make_unique<Call>(std::move(fn)); }
ActionPtr place(Vec2 at) { return std::make_unique<Place>(at); }
ActionPtr removeSelf() { return std::make_unique<RemoveSelf>(); }

}  // namespace engine::act
