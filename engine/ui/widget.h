// The base of every touchable control: enabled and touch switches, swallowing,
// and one touch callback told BEGAN, MOVED, ENDED or CANCELED.
//
// A widget claims a touch that begins inside its content box while it is in the
// running scene, visible (itself and every ancestor), enabled, touch enabled and
// inside the view of every clipping scrolling list above it. It then hears that
// touch alone until it ends: ENDED when it ends inside the widget, CANCELED when
// it ends outside, is cancelled by the system, or a list above it starts
// scrolling. A swallowing widget keeps its touch from the screens' listeners;
// inside a touch-enabled list the list's own swallow flag decides instead, so
// the list always hears the touches of its items. A widget holds one touch at a
// time: a new finger that begins on it takes over from the one it held, and a
// widget that leaves the running scene lets go of its touch.
#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace engine {

enum class TouchEvent { BEGAN, MOVED, ENDED, CANCELED };

class Widget : public Node {
public:
    using TouchHandler = std::function<void(Widget* sender, TouchEvent type)>;

    Widget();
    const char* kind() const override { return "widget"; }

    bool enabled() const { return enabled_; }
    // Disabling drops a touch in progress without telling the handler.
    virtual void setEnabled(bool on);
    bool touchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on);
    bool swallowsTouches() const { return swallow_; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    // A highlighted button shows its pressed picture.
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool on) { highlighted_ = on; }
    void setTouchHandler(TouchHandler handler) { handler_ = std::move(handler); }

    // True while the held touch is down inside the widget.
    bool pressed() const { return pressed_; }
    bool holdsTouch() const { return held_; }
    bool holdsTouch(int id) const { return held_ && heldId_ == id; }
    // Lets go of touch `id` with CANCELED (a list above started scrolling).
    void cancelTouch(int id);

    // Would a touch at this scene point be claimed, touch switches aside?
    bool hitTest(Vec2 scenePoint) const;
    // Is the scene point inside the content box? False for a collapsed (scale 0) widget.
    bool containsScenePoint(Vec2 scenePoint) const;

protected:
    // Touch steps; lists extend them to scroll. touchBegan returns true to claim.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    void notify(TouchEvent type);
    void onExit() override;

private:
    void letGo();

    TouchListener* listener_ = nullptr;
    TouchHandler handler_;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool held_ = false;
    bool pressed_ = false;
    int heldId_ = 0;
};

}  // namespace engine
