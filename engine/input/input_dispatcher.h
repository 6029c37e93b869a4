// Delivers queued touches and keys to the listeners of the running scene.
//
// Order: per-touch listeners (widgets) first, frontmost first; a widget that
// claims a touch and swallows keeps it from everyone else in all its phases.
// Then all-at-once listeners, frontmost node first, with the touches nobody
// swallowed. Front-to-back is the reverse of drawing order (local z, then
// global z groups); visibility does not hide a listener. Only listeners that
// are switched on and whose node is in the running scene hear anything.
// The order is worked out again only when the tree has changed since the last
// event (Node::listenerOrderVersion), not on every event.
#pragma once

#include <map>
#include <vector>

#include "engine/input/listeners.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger of a touch event as the host reports it.
struct TouchPoint {
    int id = 0;
    Vec2 location;  // visible-area design units
};

class InputDispatcher {
public:
    // The global switch: while off, no touch and no key reaches any listener.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // Hosts queue input; the engine delivers it at the start of the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    // One event with several fingers (all in the same phase).
    void queueTouches(TouchPhase phase, std::vector<TouchPoint> points);
    void queueKey(int keyCode);
    // Throws queued input away; fingers that end in it are forgotten too.
    void dropQueued();
    bool hasQueued() const { return !queue_.empty(); }

    // Delivers everything queued to the tree under `root` (the running scene).
    // When a handler switches input off, the rest of the queue is dropped.
    void deliver(Node* root);

    // Direct delivery, used by deliver() and by tests.
    void dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location);
    void dispatchTouches(Node* root, TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchKey(Node* root, int keyCode);

    // Listeners of the tree under root, front to back.
    static std::vector<Listener*> frontToBack(Node* root);
    // Lets go of the order kept for the last root (the engine calls it when a
    // scene is released, so that the order does not keep it alive).
    void forgetOrder();

    // Fingers currently down.
    std::vector<Touch> activeTouches() const;

private:
    struct Queued {
        bool key = false;
        TouchPhase phase = TouchPhase::Began;
        std::vector<TouchPoint> points;
        int keyCode = 0;
    };
    // A finger from its began to its end.
    struct Active {
        Touch touch;
        std::vector<RefPtr<Listener>> claims;  // widgets that claimed it, front to back
        bool swallowed = false;
    };
    void forget(TouchPhase phase, const std::vector<TouchPoint>& points);
    struct Held;
    // The listeners under `root` front to back, each with its node held.
    std::vector<Held> held(Node* root);

    bool enabled_ = true;
    // The front-to-back order of orderRoot_'s tree at orderVersion_.
    RefPtr<Node> orderRoot_;
    uint64_t orderVersion_ = 0;
    std::vector<std::pair<Node*, Listener*>> order_;
    std::vector<Queued> queue_;
    std::map<int, Active> active_;
};

}  // namespace engine
