// Timed property actions: each reads its start in start() and sets the exact
// end value at t = 1, so sums of frame steps never leave it a hair off.
#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine::act {

namespace {

// Progress is not clamped, so an eased value can pass its ends: 0 to 100 at 1.1 gives 110.
float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
Vec2 lerp(Vec2 a, Vec2 b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Clamping matters when easing overshoots: 0 to 255 at 1.1 gives 280.5, which would not fit a byte
// and is held at 255.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    double v = std::round(a + (double(b) - a) * t);
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

// v_ is an end point or an offset, depending on relative_. It stays unchanged, so start() can work
// out from_ and to_ anew for each run.
class Move : public TimedAction {
public:
    Move(float seconds, Vec2 v, bool relative) : TimedAction(seconds), v_(v), relative_(relative) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->position();
        // From x = 100, a relative 20 ends at 120, and a second run started there ends at 140.
        to_ = relative_ ? from_ + v_ : v_;
    }
    void update(double t) override { target_->setPosition(t == 1 ? to_ : lerp(from_, to_, t)); }

private:
    Vec2 v_, from_, to_;
    bool relative_;
};

class Scale : public TimedAction {
public:
    Scale(float seconds, float sx, float sy, bool relative)
        : TimedAction(seconds), sx_(sx), sy_(sy), relative_(relative) {}
    void start(Node* target) override {
        TimedAction::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
        // Relative scaling multiplies: a node at 2 scaled by 1.5 ends at 3, and a negative factor
        // flips it.
        toX_ = relative_ ? fromX_ * sx_ : sx_;
        toY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void update(double t) override {
        if (t == 1) target_->setScale(toX_, toY_);
        else target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }

private:
    float sx_, sy_, fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    bool relative_;
};

// Sweeps from from_ by the signed angle by_, then sets to_ itself at the end. The last swept angle
// can differ from to_ by a full turn, which looks the same on screen but keeps the stored rotation
// at the requested value.
class RotateTo : public TimedAction {
public:
    RotateTo(float seconds, float degrees) : TimedAction(seconds), to_(degrees) {}
    void start(Node* target) override {
        TimedAction::start(target);
        // From the current angle taken modulo 360, so a hand that has turned to
        // 360 goes on forward to 180 instead of unwinding.
        from_ = std::fmod(target->rotation(), 360.0f);
        // From 350 to 10 the difference is -340, which becomes +20, so the node turns through 360
        // instead of back. fmod leaves the result between -360 and 360, so one correction is
        // enough. A difference of exactly 180 keeps its sign.
        float diff = std::fmod(to_ - from_, 360.0f);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        by_ = diff;
    }
    void update(double t) override { target_->setRotation(t == 1 ? to_ : static_cast<float>(from_ + by_ * t)); }

private:
    float to_, from_ = 0, by_ = 0;
};

// Unlike RotateTo this takes no modulo, so 720 turns the node twice and the stored rotation keeps
// growing over repeated runs.
class RotateBy : public TimedAction {
public:
    RotateBy(float seconds, float degrees) : TimedAction(seconds), by_(degrees) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->rotation();
        to_ = from_ + by_;
    }
    void update(double t) override { target_->setRotation(t == 1 ? to_ : lerp(from_, to_, t)); }

private:
    float by_, from_ = 0, to_ = 0;
};

class FadeTo : public TimedAction {
public:
    FadeTo(float seconds, uint8_t to) : TimedAction(seconds), to_(to) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->opacity();
    }
    // from_ is read at each start, so a fade that begins at half opacity goes on from there
    // without a jump.
    void update(double t) override { target_->setOpacity(t == 1 ? to_ : lerpByte(from_, to_, t)); }

private:
    uint8_t to_, from_ = 255;
};

class TintTo : public TimedAction {
public:
    TintTo(float seconds, Color3 to) : TimedAction(seconds), to_(to) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->color();
    }
    void update(double t) override {
        // Each channel is rounded and clamped by itself, so an overshoot in one cannot spill into
        // another.
        if (t == 1) target_->setColor(to_);
        else target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }

private:
    Color3 to_, from_;
};

class Jump : public TimedAction {
public:
    // Negative counts become 0; then f stays 0 in update() and the node slides straight to its end
    // without an arc.
    Jump(float seconds, Vec2 v, float height, int jumps, bool relative)
        : TimedAction(seconds), v_(v), height_(height), jumps_(std::max(jumps, 0)), relative_(relative) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->position();
        to_ = relative_ ? from_ + v_ : v_;
    }
    void update(double t) override {
        // The exact end is set apart from the arc formula, so rounding in the height cannot leave
        // the node slightly off the ground.
        if (t == 1) {
            target_->setPosition(to_);
            return;
        }
        // Each arc is a parabola over its share of the time, peaking at `height`.
        double f = t * jumps_;
        // Keeps the fraction within the current arc. With two jumps of height 40, t = 0.25 gives f
        // = 0.5 and adds 40 * 4 * 0.25 = 40, while t = 0.5 wraps f to 0 and the node touches down.
        // floor, unlike a cast, also keeps f from going negative when t is below 0.
        f -= std::floor(f);
        Vec2 p = lerp(from_, to_, t);
        p.y += static_cast<float>(height_ * 4 * f * (1 - f));
        target_->setPosition(p);
    }

private:
    Vec2 v_, from_, to_;
    float height_;
    int jumps_;
    bool relative_;
};

class Delay : public TimedAction {
public:
    using TimedAction::TimedAction;
    // Leaves the target alone; the duration passed to the base is all that counts.
    void update(double) override {}
};

}  // namespace

ActionPtr moveTo(float seconds, Vec2 to) { return std::make_unique<Move>(seconds, to, false); }
ActionPtr moveBy(float seconds, Vec2 by) { return std::make_unique<Move>(seconds, by, true); }
ActionPtr scaleTo(float seconds, float s) { return scaleTo(seconds, s, s); }
ActionPtr scaleTo(float seconds, float sx, float sy) { return std::make_unique<Scale>(seconds, sx, sy, false); }
ActionPtr scaleBy(float seconds, float s) { return scaleBy(seconds, s, s); }
ActionPtr scaleBy(float seconds, float sx, float sy) { return std::make_unique<Scale>(seconds, sx, sy, true); }
ActionPtr rotateTo(float seconds, float degrees) { return std::make_unique<RotateTo>(seconds, degrees); }
ActionPtr rotateBy(float seconds, float degrees) { return std::make_unique<RotateBy>(seconds, degrees); }
ActionPtr fadeIn(float seconds) { return fadeTo(seconds, 255); }
ActionPtr fadeOut(float seconds) { return fadeTo(seconds, 0); }
ActionPtr fadeTo(float seconds, uint8_t opacity) { return std::make_unique<FadeTo>(seconds, opacity); }
ActionPtr jumpTo(float seconds, Vec2 to, float height, int jumps) {
    return std::make_unique<Jump>(seconds, to, height, jumps, false);
}
ActionPtr jumpBy(float seconds, Vec2 by, float height, int jumps) {
    return std::make_unique<Jump>(seconds, by, height, jumps, true);
}
ActionPtr tintTo(float seconds, Color3 color) { return std::make_unique<TintTo>(seconds, color); }
ActionPtr delay(float seconds) { return std::make_unique<Delay>(seconds); }

}  // namespace engine::act
