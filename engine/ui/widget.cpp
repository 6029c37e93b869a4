/*
 * Turns the touches of one listener into events for a widget's handler. touchBegan() claims a
 * touch that passes the switches and the hit test and notes its id; later steps ignore other ids.
 * Ending or cancelling clears the held state before the handler is told, while disabling or
 * leaving the scene clears it silently. Scroller extends the same steps to scroll.
 */
#include "engine/ui/widget.h"

#include <cmath>

#include "engine/ui/scroller.h"

namespace engine {

namespace {

// Touch-enabled lists above a widget take its touches too, so the widget must
// not swallow them away from the list.
bool insideTouchList(const Node* n) {
    for (const Node* p = n->parent(); p; p = p->parent()) {
        auto* s = dynamic_cast<const Scroller*>(p);
        if (s && s->touchEnabled()) return true;
    }
    return false;
}

}  // namespace

Widget::Widget() {
    listener_ = addListener(make<TouchListener>());
    // These call virtual methods, so a subclass's touch steps run without a listener of its own.
    listener_->onBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { touchCancelled(t); };
}

void Widget::setEnabled(bool on) {
    enabled_ = on;
    if (!on) letGo();
}

void Widget::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on) letGo();
}

void Widget::letGo() {
    held_ = false;
    pressed_ = false;
}

void Widget::onExit() {
    letGo();
    Node::onExit();
}

void Widget::notify(TouchEvent type) {
    if (!handler_) return;
    RefPtr<Node> keep(this);  // the handler may remove us from the tree
    // A copy, because the handler may call setTouchHandler() and replace the function that is
    // still running.
    auto handler = handler_;
    handler(this, type);
}

void Widget::cancelTouch(int id) {
    if (!holdsTouch(id)) return;
    letGo();
    notify(TouchEvent::CANCELED);
}

bool Widget::containsScenePoint(Vec2 p) const {
    Affine w = nodeToWorld();
    float det = w.a * w.d - w.b * w.c;
    // A collapsed widget has no inverse transform; with scale 0 on one axis the determinant is 0.
    if (det == 0 || !std::isfinite(det)) return false;
    Vec2 local = w.inverse().apply(p);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).contains(local);
}

bool Widget::hitTest(Vec2 p) const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->visible()) return false;
    if (!containsScenePoint(p)) return false;
    // An item scrolled out of a clipping view cannot be hit, even though its own box contains the
    // point.
    for (const Node* n = parent(); n; n = n->parent()) {
        auto* s = dynamic_cast<const Scroller*>(n);
        if (s && s->clippingEnabled() && !s->containsScenePoint(p)) return false;
    }
    return true;
}

bool Widget::touchBegan(const Touch& t) {
    if (!enabled_ || !touchEnabled_) return false;
    if (!hitTest(t.location)) return false;
    held_ = true;
    heldId_ = t.id;
    pressed_ = true;
    // Worked out for each touch, since the widget may have moved into or out of a list since the
    // last one.
    listener_->swallow = swallow_ && !insideTouchList(this);
    notify(TouchEvent::BEGAN);
    return true;
}

void Widget::touchMoved(const Touch& t) {
    if (!holdsTouch(t.id)) return;
    pressed_ = hitTest(t.location);
    notify(TouchEvent::MOVED);
}

void Widget::touchEnded(const Touch& t) {
    if (!holdsTouch(t.id)) return;
    // Tested before the handler runs, because the handler may move, hide or remove the widget.
    bool inside = hitTest(t.location);
    letGo();
    notify(inside ? TouchEvent::ENDED : TouchEvent::CANCELED);
}

void Widget::touchCancelled(const Touch& t) {
    if (!holdsTouch(t.id)) return;
    letGo();
    notify(TouchEvent::CANCELED);
}

}  // namespace engine
