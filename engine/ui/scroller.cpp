/*
 * Moves a container under a fixed view, by finger or by timed and coasting motion, with one scroll
 * offset as the shared state. A touch is recorded in touchBegan(), becomes a drag in touchMoved()
 * once it passes the threshold, and ends in endDrag(), which hands the finger's speed to the
 * subclass through released(). Motions are started by glideTo() or coast() and advanced by step()
 * once a frame until they end. Changes of the offset go through placeAt(), which keeps the
 * container in line with it.
 */
#include "engine/ui/scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"

namespace engine {

namespace {

// Slack for rounding in summed frame times, so a timed scroll does not run one frame too long. It
// is also the shortest time span fingerSpeed() will divide by.
constexpr float kDoneEpsilon = 1e-4f;
// Inertia: speed falls as exp(-rate * t); much faster past an end.
constexpr float kCoastDecay = 4.0f;
constexpr float kPastEndDecay = 24.0f;
// From 1000 units per second a coast falls to this in ln(100) / 4, about 1.15 seconds, or in about
// 0.19 seconds at the decay used past an end.
constexpr float kStopSpeed = 10.0f;
constexpr float kSpringSeconds = 0.3f;
// Pulling past an end moves the view half as far as the finger.
constexpr float kPullResistance = 0.5f;
constexpr double kSpeedWindow = 0.1;
constexpr size_t kMaxSamples = 32;

double timeNow() {
    Engine* e = Engine::current();
    return e ? e->time() : 0;
}

float easeOut(float t) {
    // Halfway through the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is already covered.
    float u = 1 - t;
    return 1 - u * u * u;
}

// Only gathers the widgets, at any depth, and keeps them alive; the caller cancels them
// afterwards, since their handlers may change the tree being walked here.
void collectHolders(Node* n, int id, std::vector<RefPtr<Widget>>& out) {
    for (auto& c : n->children()) {
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->holdsTouch(id)) out.emplace_back(w);
        collectHolders(c.get(), id, out);
    }
}

}  // namespace

Scroller::Scroller() {
    setTouchEnabled(true);
    container_ = addChild(make<Node>());
}

float Scroller::viewLength() const {
    Size s = contentSize();
    return horizontal() ? s.width : s.height;
}

float Scroller::maxScroll() const {
    Size c = container_->contentSize();
    return std::max(0.0f, (horizontal() ? c.width : c.height) - viewLength());
}

void Scroller::setContentSize(Size s) {
    Widget::setContentSize(s);
    relayout();
}

void Scroller::placeContainer() {
    // The vertical case counts from the top while y grows upward: view 300 and container 480 give
    // y = -180 at offset 0 and y = 0 at offset 180.
    if (horizontal()) container_->setPosition(-offset_, 0);
    else container_->setPosition(0, contentSize().height - container_->contentSize().height + offset_);
}

void Scroller::placeAt(float offset) {
    offset_ = offset;
    placeContainer();
}

void Scroller::stopScrolling() { motion_ = Motion::None; }

void Scroller::jumpTo(float offset) {
    motion_ = Motion::None;
    placeAt(offset);
}

void Scroller::glideTo(float offset, float seconds, bool attenuated) {
    // Also keeps step() from dividing by a zero duration.
    if (seconds <= 0) {
        jumpTo(offset);
        return;
    }
    from_ = offset_;
    to_ = offset;
    duration_ = seconds;
    elapsed_ = 0;
    attenuated_ = attenuated;
    startMotion(Motion::Timed);
}

void Scroller::coast(float speed) {
    speed_ = speed;
    startMotion(Motion::Coasting);
}

void Scroller::settle() {
    // A glide that is already running keeps its own target, even when the view is past an end at
    // the moment.
    if (motion_ == Motion::Timed) return;  // already on its way somewhere
    float top = maxScroll();
    if (offset_ < 0) glideTo(0, kSpringSeconds, true);
    else if (offset_ > top) glideTo(top, kSpringSeconds, true);
}

void Scroller::startMotion(Motion m) {
    motion_ = m;
    // A fresh update each time: it first runs in the frame after this one.
    scheduleUpdate([this](float dt) { step(dt); });
}

void Scroller::step(float dt) {
    if (motion_ != Motion::None) {
        if (motion_ == Motion::Timed) {
            elapsed_ += dt;
            bool done = elapsed_ + kDoneEpsilon >= duration_;
            float t = done ? 1.0f : elapsed_ / duration_;
            float k = attenuated_ ? easeOut(t) : t;
            // Uses the target itself on the last frame, so no rounding is left in the final
            // offset.
            placeAt(done ? to_ : from_ + (to_ - from_) * k);
            if (done) motion_ = Motion::None;
        } else {
            float top = maxScroll();
            float next = offset_ + speed_ * dt;
            bool past = next < 0 || next > top;
            if (past && !bounceEnabled()) {
                // Without bounce the coast ends exactly at the end it reached; jumpTo() clears the
                // motion as well.
                jumpTo(std::clamp(next, 0.0f, top));
            } else {
                speed_ *= std::exp(-(past ? kPastEndDecay : kCoastDecay) * dt);
                placeAt(next);
                float over = next < 0 ? -next : next > top ? next - top : 0;
                // Past an end the coast gives way to the spring back when it is slow or has
                // overshot by a quarter of the view: 75 units for a view of 300.
                if (past && (std::fabs(speed_) < kStopSpeed || over > viewLength() / 4)) {
                    motion_ = Motion::None;
                    settle();
                } else if (!past && std::fabs(speed_) < kStopSpeed) {
                    motion_ = Motion::None;
                }
            }
        }
    }
    // Tested again because settle() may just have started a spring back, which still needs the
    // update. This also drops the update after stopScrolling() or a drag cleared the motion from
    // outside.
    if (motion_ == Motion::None) unscheduleUpdate();
}

// ---- touches -----------------------------------------------------------------

void Scroller::onExit() {
    touchId_ = -1;
    dragging_ = false;
    Widget::onExit();
}

bool Scroller::touchBegan(const Touch& t) {
    if (!Widget::touchBegan(t)) return false;
    touchId_ = t.id;
    dragging_ = false;
    touchStart_ = toNodeSpace(t.location);
    // A timed scroll is left running here; it stops only when the touch becomes a drag.
    if (motion_ == Motion::Coasting) motion_ = Motion::None;  // a finger catches a gliding view
    samples_.clear();
    samples_.push_back({timeNow(), along(touchStart_)});
    return true;
}

void Scroller::touchMoved(const Touch& t) {
    if (t.id != touchId_) return;
    Widget::touchMoved(t);
    if (!holdsTouch(t.id)) {  // let go meanwhile (disabled by a handler)
        endDrag(t, false);
        return;
    }
    float a = along(toNodeSpace(t.location));
    float d = a - along(touchStart_);
    if (!dragging_) {
        // Exactly the threshold is still a tap, so items keep their touch until the finger has
        // gone further.
        if (std::fabs(d) <= dragThreshold()) return;
        dragging_ = true;
        motion_ = Motion::None;
        // Taken now and not at touch start, because a timed scroll may have moved the view in
        // between. follow() still measures from touchStart_, so the threshold distance is made up
        // at once.
        dragStartOffset_ = offset_;
        std::vector<RefPtr<Widget>> holders;
        collectHolders(container_, t.id, holders);
        for (auto& w : holders) w->cancelTouch(t.id);
    }
    follow(a);
}

void Scroller::follow(float a) {
    // A horizontal drag 40 units to the left from offset 0 gives 0 + -1 * -40 = 40. Working from
    // the drag's start each time keeps the pull resistance from compounding: 40 units past the
    // start shows as -20.
    float raw = dragStartOffset_ + sign() * (a - along(touchStart_));
    float top = maxScroll();
    if (raw < 0) raw = bounceEnabled() ? raw * kPullResistance : 0;
    else if (raw > top) raw = bounceEnabled() ? top + (raw - top) * kPullResistance : top;
    placeAt(raw);
    if (samples_.size() >= kMaxSamples) samples_.erase(samples_.begin());
    samples_.push_back({timeNow(), a});
}

void Scroller::touchEnded(const Touch& t) {
    if (t.id != touchId_) return;
    Widget::touchEnded(t);
    endDrag(t, true);
}

void Scroller::touchCancelled(const Touch& t) {
    if (t.id != touchId_) return;
    Widget::touchCancelled(t);
    endDrag(t, false);
}

float Scroller::fingerSpeed() const {
    if (samples_.empty()) return 0;
    const Sample& last = samples_.back();
    const Sample* ref = &last;
    for (auto& s : samples_)
        if (s.time >= last.time - kSpeedWindow) {
            ref = &s;
            break;
        }
    double span = last.time - ref->time;
    if (span < kDoneEpsilon) return 0;
    return float((last.along - ref->along) / span);
}

void Scroller::endDrag(const Touch& t, bool withSpeed) {
    touchId_ = -1;
    if (!dragging_) {
        // A tap may have caught a coasting view past an end, so it still has to spring back.
        settle();
        return;
    }
    dragging_ = false;
    float speed = 0;
    if (withSpeed) {
        // Records the release point and time first; after a pause the older samples then fall
        // outside the window and the speed comes out as 0.
        follow(along(toNodeSpace(t.location)));
        speed = sign() * fingerSpeed();
    }
    released(speed);
}

// ---- drawing -------------------------------------------------------------------

void Scroller::visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!clipping_) {
        Widget::visit(pass, parentWorld, parentOpacity);
        return;
    }
    if (drawsNothing()) return;
    Size s = contentSize();
    Affine world = nodeToParent().then(parentWorld);
    Rect box = world.applyToRect({0, 0, s.width, s.height});
    // Items scrolled out of the view are left out, not just cut away.
    DrawPass inside = pass.clippedTo(box);
    // Drawn into a separate pass so that the commands can be wrapped between the scissor push and
    // pop and added as one block, which takes its place by this node's global z.
    Widget::visit(inside, parentWorld, parentOpacity);
    DrawList block;
    DrawCommand push;
    push.kind = DrawCommand::Kind::ScissorPush;
    push.node = this;
    push.scissor = box;
    block.push_back(std::move(push));
    for (auto& c : inside.finish()) block.push_back(std::move(c));
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::ScissorPop;
    pop.node = this;
    block.push_back(std::move(pop));
    pass.addBlock(globalZ(), std::move(block));
}

void Scroller::setItemMargin(float m) {
    margin_ = m;
    relayout();
}

void Scroller::setPadding(Padding p) {
    padding_ = p;
    relayout();
}

void Scroller::setLeftPadding(float v) {
    padding_.left = v;
    relayout();
}

void Scroller::setTopPadding(float v) {
    padding_.top = v;
    relayout();
}

void Scroller::setRightPadding(float v) {
    padding_.right = v;
    relayout();
}

void Scroller::setBottomPadding(float v) {
    padding_.bottom = v;
    relayout();
}

}  // namespace engine
