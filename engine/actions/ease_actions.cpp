/*
 * Wraps a finite action in one of equal duration that bends its progress through a curve before
 * passing it on, while any other action, or null, comes back as it was.
 */
#include <functional>

#include "engine/actions/action_cast.h"
#include "engine/actions/actions.h"
#include "engine/actions/easing.h"

namespace engine::act {

namespace {

class Eased : public TimedAction {
public:
    Eased(std::unique_ptr<TimedAction> inner, std::function<double(double)> curve)
        : TimedAction(inner->exactDuration()), inner_(std::move(inner)), curve_(std::move(curve)) {}

    void start(Node* target) override {
        TimedAction::start(target);
        inner_->start(target);
    }
    // An exact 1 skips the curve, so the inner action lands on its end value. Other results may
    // lie outside 0..1, as with backInOut, and the inner update() has to cope with them.
    void update(double t) override { inner_->update(t == 1 ? 1.0 : curve_(t)); }

private:
    std::unique_ptr<TimedAction> inner_;
    std::function<double(double)> curve_;
};

ActionPtr eased(ActionPtr action, std::function<double(double)> curve) {
    if (auto timed = takeTimed(action)) return std::make_unique<Eased>(std::move(timed), std::move(curve));
    return action;
}

}  // namespace

ActionPtr bounceOut(ActionPtr action) { return eased(std::move(action), ease::bounceOut); }
ActionPtr backInOut(ActionPtr action) { return eased(std::move(action), ease::backInOut); }
ActionPtr easeInOut(ActionPtr action, float rate) {
    return eased(std::move(action), [rate](double t) { return ease::inOut(t, rate); });
}

}  // namespace engine::act
