// Delivers queued touches and keys to the listeners of the running scene.
//
// Order: per-touch listeners (widgets) first, frontmost first; a widget that
// claims a touch and swallows keeps it from everyone else. Then all-at-once
// listeners, frontmost node first. Front-to-back is the reverse of drawing order
// (local z, then global z groups); visibility does not hide a listener.
#pragma once

#include <map>
#include <vector>

#include "engine/input/listeners.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class InputDispatcher {
public:
    // The global switch: while off, no touch and no key reaches any listener.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // Hosts queue input; the engine delivers it at the start of the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueKey(int keyCode);
    void dropQueued() { queue_.clear(); }
    bool hasQueued() const { return !queue_.empty(); }

    // Delivers everything queued to the tree under `root` (the running scene).
    void deliver(Node* root);

    // Direct delivery, used by deliver() and by tests.
    void dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location);
    void dispatchKey(Node* root, int keyCode);

    // Listeners of the tree under root, front to back.
    static std::vector<Listener*> frontToBack(Node* root);

    // Touches currently down (id -> touch).
    const std::map<int, Touch>& activeTouches() const { return touches_; }

private:
    struct Queued {
        bool key = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location;
        int keyCode = 0;
    };
    struct Claim {
        RefPtr<Listener> listener;
    };

    bool enabled_ = true;
    std::vector<Queued> queue_;
    std::map<int, Touch> touches_;
    std::map<int, std::vector<Claim>> claims_;  // touch id -> claiming widgets
    std::map<int, bool> swallowed_;
};

}  // namespace engine
