#include "engine/input/input_dispatcher.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

namespace {

struct Slot {
    float globalZ;
    Node* node;
};

// Same order as drawing (local z, then global z groups), visibility ignored.
void collect(Node* n, std::vector<Slot>& out) {
    n->sortChildren();
    auto& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ() < 0; ++i) collect(kids[i].get(), out);
    if (!n->listeners().empty()) out.push_back({n->globalZ(), n});
    for (; i < kids.size(); ++i) collect(kids[i].get(), out);
}

// Front to back: the reverse of the slots sorted by global z (stable).
std::vector<std::pair<Node*, Listener*>> sortedFrontToBack(Node* root) {
    std::vector<std::pair<Node*, Listener*>> out;
    if (!root) return out;
    std::vector<Slot> slots;
    collect(root, slots);
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.globalZ < b.globalZ; });
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        auto& ls = it->node->listeners();
        // Later-added listeners of one node hear first, as if they were in front.
        for (auto l = ls.rbegin(); l != ls.rend(); ++l) out.push_back({it->node, l->get()});
    }
    return out;
}

// Switched on, still on its node, and the node is in the running scene.
bool live(const Listener& l) { return l.enabled && l.node() && l.node()->isRunning(); }

}  // namespace

// Holding both keeps a listener and its node alive while handlers change the tree.
struct InputDispatcher::Held {
    RefPtr<Node> node;
    RefPtr<Listener> listener;
};

std::vector<InputDispatcher::Held> InputDispatcher::held(Node* root) {
    std::vector<Held> out;
    if (!root) return out;
    if (orderRoot_.get() != root || orderVersion_ != root->listenerOrderVersion()) {
        order_ = sortedFrontToBack(root);
        orderRoot_ = RefPtr<Node>(root);
        orderVersion_ = root->listenerOrderVersion();
    }
    // Unchanged since it was worked out, so every node and listener in it is alive.
    out.reserve(order_.size());
    for (auto& [node, listener] : order_) out.push_back({RefPtr<Node>(node), RefPtr<Listener>(listener)});
    return out;
}

void InputDispatcher::forgetOrder() {
    orderRoot_ = nullptr;
    order_.clear();
}

std::vector<Listener*> InputDispatcher::frontToBack(Node* root) {
    std::vector<Listener*> out;
    for (auto& [node, listener] : sortedFrontToBack(root)) out.push_back(listener);
    return out;
}

std::vector<Touch> InputDispatcher::activeTouches() const {
    std::vector<Touch> out;
    for (auto& [id, a] : active_) out.push_back(a.touch);
    return out;
}

void InputDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location) {
    queueTouches(phase, {{id, location}});
}

void InputDispatcher::queueTouches(TouchPhase phase, std::vector<TouchPoint> points) {
    if (points.empty()) return;
    Queued q;
    q.phase = phase;
    q.points = std::move(points);
    queue_.push_back(std::move(q));
}

void InputDispatcher::queueKey(int keyCode) {
    Queued q;
    q.key = true;
    q.keyCode = keyCode;
    queue_.push_back(std::move(q));
}

void InputDispatcher::forget(TouchPhase phase, const std::vector<TouchPoint>& points) {
    if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) return;
    for (auto& p : points) active_.erase(p.id);
}

void InputDispatcher::dropQueued() {
    auto queued = std::move(queue_);
    queue_.clear();
    for (auto& q : queued)
        if (!q.key) forget(q.phase, q.points);
}

void InputDispatcher::deliver(Node* root) {
    auto queued = std::move(queue_);
    queue_.clear();
    for (auto& q : queued) {
        if (!enabled_) {
            if (!q.key) forget(q.phase, q.points);
            continue;
        }
        if (q.key) dispatchKey(root, q.keyCode);
        else dispatchTouches(root, q.phase, q.points);
    }
}

void InputDispatcher::dispatchKey(Node* root, int keyCode) {
    if (!enabled_) return;
    for (auto& h : held(root)) {
        if (!enabled_) return;
        auto* kl = dynamic_cast<KeyListener*>(h.listener.get());
        if (kl && live(*kl) && kl->onReleased) kl->onReleased(keyCode);
    }
}

void InputDispatcher::dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location) {
    dispatchTouches(root, phase, {{id, location}});
}

void InputDispatcher::dispatchTouches(Node* root, TouchPhase phase, const std::vector<TouchPoint>& points) {
    if (!enabled_) {
        forget(phase, points);
        return;
    }
    std::vector<int> ids;
    for (auto& p : points) {
        if (phase == TouchPhase::Began) {
            // A finger that begins again starts afresh, even if its end was lost.
            Active& a = active_[p.id];
            a = {};
            a.touch = {p.id, p.location, p.location, p.location};
        } else {
            auto it = active_.find(p.id);
            if (it == active_.end()) continue;  // never began (or began while input was off)
            it->second.touch.previousLocation = it->second.touch.location;
            it->second.touch.location = p.location;
        }
        ids.push_back(p.id);
    }
    if (ids.empty()) return;

    auto listeners = held(root);

    // Widgets first, finger by finger.
    std::vector<Touch> open;
    for (int id : ids) {
        auto it = active_.find(id);
        if (it == active_.end()) continue;
        Touch touch = it->second.touch;
        if (phase == TouchPhase::Began) {
            for (auto& h : listeners) {
                if (!enabled_) break;
                auto* tl = dynamic_cast<TouchListener*>(h.listener.get());
                if (!tl || !live(*tl) || !tl->onBegan) continue;
                if (!tl->onBegan(touch)) continue;
                // Looked up again: the handler may have dispatched input of its own.
                auto again = active_.find(id);
                if (again == active_.end()) break;
                again->second.claims.push_back(h.listener);
                if (tl->swallow) {
                    again->second.swallowed = true;
                    break;
                }
            }
        } else {
            auto claims = it->second.claims;
            for (auto& l : claims) {
                if (!enabled_) break;
                auto* tl = static_cast<TouchListener*>(l.get());
                if (!live(*tl)) continue;
                RefPtr<Node> keep(tl->node());
                auto& fn = phase == TouchPhase::Moved ? tl->onMoved
                         : phase == TouchPhase::Ended ? tl->onEnded : tl->onCancelled;
                if (fn) fn(touch);
            }
        }
        auto now = active_.find(id);
        if (now != active_.end() && !now->second.swallowed) open.push_back(touch);
    }

    // Then the screens' all-at-once listeners, with the fingers nobody swallowed.
    if (!open.empty()) {
        for (auto& h : listeners) {
            if (!enabled_) break;
            auto* al = dynamic_cast<TouchesListener*>(h.listener.get());
            if (!al || !live(*al)) continue;
            auto& fn = phase == TouchPhase::Began   ? al->onBegan
                     : phase == TouchPhase::Moved   ? al->onMoved
                     : phase == TouchPhase::Ended   ? al->onEnded
                                                    : al->onCancelled;
            if (fn) fn(open);
        }
    }

    forget(phase, points);
}

}  // namespace engine
