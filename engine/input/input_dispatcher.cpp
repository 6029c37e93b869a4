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

struct Held {
    RefPtr<Node> node;
    RefPtr<Listener> listener;
};

std::vector<Held> heldFrontToBack(Node* root) {
    std::vector<Held> out;
    if (!root) return out;
    std::vector<Slot> slots;
    collect(root, slots);
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.globalZ < b.globalZ; });
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        auto& ls = it->node->listeners();
        // Later-added listeners of one node hear first, as if they were in front.
        for (auto l = ls.rbegin(); l != ls.rend(); ++l) out.push_back({RefPtr<Node>(it->node), *l});
    }
    return out;
}

bool live(const Listener& l) { return l.enabled && l.node() && l.node()->isRunning(); }

}  // namespace

std::vector<Listener*> InputDispatcher::frontToBack(Node* root) {
    std::vector<Listener*> out;
    for (auto& h : heldFrontToBack(root)) out.push_back(h.listener.get());
    return out;
}

void InputDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location) {
    Queued q;
    q.phase = phase;
    q.id = id;
    q.location = location;
    queue_.push_back(q);
}

void InputDispatcher::queueKey(int keyCode) {
    Queued q;
    q.key = true;
    q.keyCode = keyCode;
    queue_.push_back(q);
}

void InputDispatcher::deliver(Node* root) {
    auto queued = std::move(queue_);
    queue_.clear();
    for (auto& q : queued) {
        if (!enabled_) break;  // a handler switched input off: the rest is dropped
        if (q.key) dispatchKey(root, q.keyCode);
        else dispatchTouch(root, q.phase, q.id, q.location);
    }
}

void InputDispatcher::dispatchKey(Node* root, int keyCode) {
    if (!enabled_) return;
    for (auto& h : heldFrontToBack(root)) {
        if (!enabled_) return;
        auto* kl = dynamic_cast<KeyListener*>(h.listener.get());
        if (kl && live(*kl) && kl->onReleased) kl->onReleased(keyCode);
    }
}

void InputDispatcher::dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location) {
    if (!enabled_) return;
    Touch touch;
    if (phase == TouchPhase::Began) {
        touch = {id, location, location, location};
        touches_[id] = touch;
        claims_.erase(id);
        swallowed_[id] = false;
    } else {
        auto it = touches_.find(id);
        if (it == touches_.end()) return;  // never began (or began while input was off)
        it->second.previousLocation = it->second.location;
        it->second.location = location;
        touch = it->second;
    }

    auto held = heldFrontToBack(root);

    // Widgets first.
    if (phase == TouchPhase::Began) {
        for (auto& h : held) {
            auto* tl = dynamic_cast<TouchListener*>(h.listener.get());
            if (!tl || !live(*tl) || !tl->onBegan) continue;
            if (!tl->onBegan(touch)) continue;
            claims_[id].push_back({h.listener});
            if (tl->swallow) {
                swallowed_[id] = true;
                break;
            }
            if (!enabled_) break;
        }
    } else {
        auto claims = claims_[id];
        for (auto& c : claims) {
            auto* tl = static_cast<TouchListener*>(c.listener.get());
            if (!tl->enabled || !tl->node()) continue;
            RefPtr<Node> keep(tl->node());
            auto& fn = phase == TouchPhase::Moved ? tl->onMoved
                     : phase == TouchPhase::Ended ? tl->onEnded : tl->onCancelled;
            if (fn) fn(touch);
        }
    }

    // Then the screens' all-at-once listeners.
    if (!swallowed_[id] && enabled_) {
        std::vector<Touch> touches{touch};
        for (auto& h : held) {
            if (!enabled_) break;
            auto* al = dynamic_cast<TouchesListener*>(h.listener.get());
            if (!al || !live(*al)) continue;
            auto& fn = phase == TouchPhase::Began   ? al->onBegan
                     : phase == TouchPhase::Moved   ? al->onMoved
                     : phase == TouchPhase::Ended   ? al->onEnded
                                                    : al->onCancelled;
            if (fn) fn(touches);
        }
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        touches_.erase(id);
        claims_.erase(id);
        swallowed_.erase(id);
    }
}

}  // namespace engine
