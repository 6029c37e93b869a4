// Base of every timed or instant action a node runs. Concrete actions and the
// builder functions live in actions.h; easing curves in easing.h.
//
// Finite actions derive from TimedAction: their state is a function of their
// progress, so easing and composites can drive them. Endless actions (and any
// custom action) only implement step().
#pragma once

#include <memory>

namespace engine {

class Node;

// Float sums of frame steps drift; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-4;

class Action {
public:
    virtual ~Action() = default;

    // Called when the action (re)starts on a target; reads the target's current state.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds. Once done, returns the time it did not use (which
    // rounding may leave a hair below zero); before that, 0.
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

// An action of fixed duration. It ends on the first step at or after its
// duration, exactly at its end value.
class TimedAction : public Action {
public:
    explicit TimedAction(double seconds) : duration_(seconds > 0 ? seconds : 0) {}

    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return static_cast<float>(duration_); }
    double exactDuration() const { return duration_; }

    // Puts the target `t` of the way through: 0 at the start, exactly 1 at the
    // end. Easing may pass values outside 0..1. Double, because composites map
    // it back to seconds and a long repeat needs the precision.
    virtual void update(double t) = 0;

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Happens at once when reached; takes no time.
class InstantAction : public TimedAction {
public:
    InstantAction() : TimedAction(0) {}
    void start(Node* target) override;
    void update(double t) final;

protected:
    virtual void fire() = 0;

private:
    bool fired_ = false;
};

}  // namespace engine
