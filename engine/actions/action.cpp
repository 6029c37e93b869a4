#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

float TimedAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    done_ = elapsed_ + kTimeEpsilon >= duration_;
    // The end is set from t = 1 exactly, never from a sum of frame steps.
    update(done_ ? 1.0 : std::max(0.0, elapsed_) / duration_);
    return done_ ? static_cast<float>(elapsed_ - duration_) : 0.0f;
}

void InstantAction::start(Node* target) {
    TimedAction::start(target);
    fired_ = false;
}

// Composites may reach an instant step more than once (its start, then its end).
void InstantAction::update(double) {
    if (fired_) return;
    fired_ = true;
    fire();
}

}  // namespace engine
