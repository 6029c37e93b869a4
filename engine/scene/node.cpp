#include "engine/scene/node.h"

#include <algorithm>

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"
#include "engine/scene/scene.h"

namespace engine {

struct Node::Schedule {
    std::string key;          // empty for the per-frame update
    double interval = 0;
    double untilNext = 0;     // seconds left before the next call
    double sinceLast = 0;     // seconds since the last call (or since scheduling)
    int repeatsLeft = -1;     // further calls after the next one; -1 forever
    bool once = false;
    std::function<void(float)> fn;
    uint64_t addedFrame = 0;
    bool dead = false;
    bool update = false;
};

struct Node::RunningAction {
    ActionPtr action;
    uint64_t addedFrame = 0;
    bool started = false;
    bool dead = false;
};

// Items added during frame N first run in frame N + 1.
static uint64_t frameNow() {
    Engine* e = Engine::current();
    return e ? e->frame() : 0;
}

// Moves the items that match out of the list and returns them, so that they are
// destroyed only once the list is consistent again (a destructor may come back).
template <class T, class Pred>
static std::vector<std::unique_ptr<T>> takeOut(std::vector<std::unique_ptr<T>>& items, Pred pred) {
    std::vector<std::unique_ptr<T>> out;
    for (auto& it : items)
        if (pred(*it)) out.push_back(std::move(it));
    if (!out.empty()) std::erase_if(items, [](const std::unique_ptr<T>& it) { return !it; });
    return out;
}

// Outside a tick, stopped items go at once (their callbacks may hold references
// that would otherwise live as long as the node); during our own tick a callback
// of theirs may be on the stack, so they are only marked and go at its end.
template <class T, class Pred>
static void dropWhere(std::vector<std::unique_ptr<T>>& items, bool ticking, Pred pred) {
    if (!ticking) {
        takeOut(items, pred);
        return;
    }
    for (auto& it : items)
        if (pred(*it)) it->dead = true;
}

Node::Node() = default;

Node::~Node() {
    for (auto& c : children_) c->parent_ = nullptr;
    // A dispatcher may still hold a listener of ours for a touch in progress.
    for (auto& l : listeners_) l->node_ = nullptr;
}

// ---- hierarchy ---------------------------------------------------------------

void Node::attachChild(RefPtr<Node> child, int localZ) {
    if (!child) return;
    // A node cannot become its own descendant: the tree would turn into a loop.
    for (const Node* n = this; n; n = n->parent_)
        if (n == child.get()) return;
    if (child->parent_) child->removeFromParent(false);
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextChildArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    orderChanged();
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    RefPtr<Node> keep = *it;  // alive until we are done with it
    orderChanged();
    if (keep->running_) keep->onExit();
    if (cleanupChild) keep->cleanup();
    keep->parent_ = nullptr;
    children_.erase(it);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    auto old = std::move(children_);
    children_.clear();
    if (!old.empty()) orderChanged();
    for (auto& c : old) {
        if (c->running_) c->onExit();
        if (cleanupChildren) c->cleanup();
        c->parent_ = nullptr;
    }
}

Node* Node::childByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZ(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    if (parent_) parent_->childrenDirty_ = true;
    orderChanged();
}

void Node::setGlobalZ(float z) {
    if (z == globalZ_) return;
    globalZ_ = z;
    orderChanged();
}

void Node::orderChanged() {
    Node* root = this;
    while (root->parent_) root = root->parent_;
    ++root->orderVersion_;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// ---- transforms ----------------------------------------------------------------

Affine Node::nodeToParent() const {
    // translate(at) * rotate * scale * translate(-anchor), multiplied out.
    Vec2 a{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 at = positionIsCorner_ ? position_ + a : position_;
    Affine t = rotation_ == 0 ? Affine{} : Affine::rotation(rotation_);
    t.a *= scaleX_;
    t.b *= scaleX_;
    t.c *= scaleY_;
    t.d *= scaleY_;
    t.tx = at.x - (t.a * a.x + t.c * a.y);
    t.ty = at.y - (t.b * a.x + t.d * a.y);
    return t;
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParent());
    return t;
}

Affine Node::worldToNode() const { return nodeToWorld().inverse(); }
Vec2 Node::toNodeSpace(Vec2 world) const { return worldToNode().apply(world); }
Vec2 Node::toWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParent().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorld().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// ---- running ---------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnter();
}

void Node::onExit() {
    auto kids = children_;
    for (auto& c : kids) c->onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& c : children_) c->cleanup();
}

// ---- actions -----------------------------------------------------------------------

Action* Node::run(ActionPtr action) {
    if (!action) return nullptr;
    auto ra = std::make_unique<RunningAction>();
    ra->action = std::move(action);
    ra->addedFrame = frameNow();
    Action* raw = ra->action.get();
    actions_.push_back(std::move(ra));
    return raw;
}

void Node::stopAction(Action* action) {
    dropWhere(actions_, ticking_, [&](const RunningAction& ra) { return ra.action.get() == action; });
}

void Node::stopActionsByTag(int tag) {
    dropWhere(actions_, ticking_, [&](const RunningAction& ra) { return ra.action->tag == tag; });
}

void Node::stopAllActions() {
    dropWhere(actions_, ticking_, [](const RunningAction&) { return true; });
}

int Node::runningActions() const {
    int n = 0;
    for (auto& ra : actions_)
        if (!ra->dead) ++n;
    return n;
}

// ---- schedules ---------------------------------------------------------------------

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> fn) {
    unschedule(key);
    auto s = std::make_unique<Schedule>();
    s->key = key;
    s->untilNext = delay;
    s->once = true;
    s->fn = [f = std::move(fn)](float) {
        if (f) f();
    };
    s->addedFrame = frameNow();
    schedules_.push_back(std::move(s));
}

void Node::scheduleRepeat(const std::string& key, float interval, std::function<void(float)> fn,
                          int repeats, float delay) {
    unschedule(key);
    auto s = std::make_unique<Schedule>();
    s->key = key;
    s->interval = std::max(interval, 0.0f);
    s->untilNext = delay >= 0 ? delay : s->interval;
    s->repeatsLeft = repeats < 0 ? -1 : repeats;
    s->fn = std::move(fn);
    s->addedFrame = frameNow();
    schedules_.push_back(std::move(s));
}

void Node::scheduleUpdate(std::function<void(float)> fn) {
    unscheduleUpdate();
    auto s = std::make_unique<Schedule>();
    s->update = true;
    s->fn = std::move(fn);
    s->addedFrame = frameNow();
    schedules_.push_back(std::move(s));
}

void Node::unscheduleUpdate() {
    dropWhere(schedules_, ticking_, [](const Schedule& s) { return s.update; });
}

void Node::unschedule(const std::string& key) {
    dropWhere(schedules_, ticking_, [&](const Schedule& s) { return !s.update && s.key == key; });
}

void Node::unscheduleAll() {
    dropWhere(schedules_, ticking_, [](const Schedule&) { return true; });
}

bool Node::isScheduled(const std::string& key) const {
    for (auto& s : schedules_)
        if (!s->dead && !s->update && s->key == key) return true;
    return false;
}

// ---- frame work ----------------------------------------------------------------------

bool Node::hasFrameWork() const { return !actions_.empty() || !schedules_.empty(); }

void Node::tick(float dt, uint64_t frame) {
    if (ticking_) return;  // a callback stepping the engine again must not step us twice
    RefPtr<Node> self(this);  // a callback may remove us from the tree
    ticking_ = true;

    // Index loops: callbacks may append items (they wait for the next frame), and
    // items are only marked stopped until the end of the tick.
    for (size_t i = 0; i < schedules_.size() && !paused_; ++i) {
        Schedule* s = schedules_[i].get();
        if (s->dead || s->addedFrame >= frame) continue;
        if (s->update) {
            s->fn(dt);
            continue;
        }
        s->untilNext -= dt;
        s->sinceLast += dt;
        if (s->untilNext > kTimeEpsilon) continue;
        auto elapsed = static_cast<float>(s->sinceLast);
        s->sinceLast = 0;
        if (s->once) {
            s->dead = true;
        } else {
            // At most one call per frame; the overshoot carries over.
            s->untilNext = std::max(0.0, s->untilNext + s->interval);
            if (s->repeatsLeft == 0) s->dead = true;
            else if (s->repeatsLeft > 0) --s->repeatsLeft;
        }
        s->fn(elapsed);  // may replace its own key: s stays alive until the end of the tick
    }

    for (size_t i = 0; i < actions_.size() && !paused_; ++i) {
        RunningAction* ra = actions_[i].get();
        if (ra->dead || ra->addedFrame >= frame) continue;
        if (!ra->started) {
            ra->started = true;
            ra->action->start(this);
        }
        if (ra->dead) continue;  // start() may have stopped it
        ra->action->step(dt);
        if (ra->action->isDone()) ra->dead = true;
    }

    ticking_ = false;
    // Destroyed at the end of this scope, while `self` still holds us.
    auto deadSchedules = takeOut(schedules_, [](const Schedule& s) { return s.dead; });
    auto deadActions = takeOut(actions_, [](const RunningAction& a) { return a.dead; });
}

// ---- listeners -------------------------------------------------------------------------

void Node::removeListener(Listener* l) {
    size_t removed = std::erase_if(listeners_, [&](const RefPtr<Listener>& x) {
        if (x.get() != l) return false;
        x->node_ = nullptr;  // a touch it claimed must not reach it any more
        return true;
    });
    if (removed) orderChanged();
}

// ---- drawing ---------------------------------------------------------------------------

Color4 Node::premultipliedColor(uint8_t opacity) const {
    auto mul = [&](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
    return {mul(color_.r), mul(color_.g), mul(color_.b), opacity};
}

void Node::visitChildren(DrawPass& pass, const Affine& world, uint8_t opacity, bool negative) {
    uint8_t childParent = cascadeOpacity_ ? opacity : 255;
    for (auto& c : children_) {
        if ((c->localZ_ < 0) != negative) continue;
        c->visit(pass, world, childParent);
    }
}

void Node::visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity) {
    if (drawsNothing()) return;
    sortChildren();
    Affine world = nodeToParent().then(parentWorld);
    auto op = static_cast<uint8_t>((opacity_ * parentOpacity + 127) / 255);
    visitChildren(pass, world, op, true);
    draw(pass, world, op);
    visitChildren(pass, world, op, false);
}

void Node::draw(DrawPass&, const Affine&, uint8_t) {}

}  // namespace engine
