// Listener objects a node carries. The dispatcher finds them by walking the
// running scene front to back, so a listener lives exactly as long as its node.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // visible-area design units, origin bottom-left
    Vec2 startLocation;  // where this touch began
    Vec2 previousLocation;
};

class Listener : public RefCounted {
public:
    bool enabled = true;
    Node* node() const { return node_; }

private:
    friend class Node;
    Node* node_ = nullptr;
};

// Per-touch listener, the kind widgets use: claims a touch by returning true from
// onBegan and then alone hears its moves and end. Swallowing keeps the claimed
// touch from every all-at-once listener.
class TouchListener : public Listener {
public:
    bool swallow = false;
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
};

// All-at-once listener, the kind screens use: hears every unswallowed touch of a phase.
class TouchesListener : public Listener {
public:
    using Handler = std::function<void(const std::vector<Touch>&)>;
    Handler onBegan, onMoved, onEnded, onCancelled;
};

class KeyListener : public Listener {
public:
    std::function<void(int keyCode)> onReleased;
};

constexpr int kKeyBack = 6;

}  // namespace engine
