#include "engine/scene/node.h"

#include <algorithm>

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// Float sums of 1/60 drift; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-4;
}  // namespace

struct Node::Schedule {
    std::string key;          // empty for the per-frame update
    double interval = 0;
    double untilNext = 0;     // seconds left before the next call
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
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    RefPtr<Node> keep = *it;  // alive until we are done with it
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
    for (auto& ra : actions_)
        if (ra->action.get() == action) ra->dead = true;
}

void Node::stopActionsByTag(int tag) {
    for (auto& ra : actions_)
        if (ra->action->tag == tag) ra->dead = true;
}

void Node::stopAllActions() {
    for (auto& ra : actions_) ra->dead = true;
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
    s->fn = [f = std::move(fn)](float) { f(); };
    s->addedFrame = frameNow();
    schedules_.push_back(std::move(s));
}

void Node::scheduleRepeat(const std::string& key, float interval, std::function<void(float)> fn,
                          int repeats, float delay) {
    unschedule(key);
    auto s = std::make_unique<Schedule>();
    s->key = key;
    s->interval = interval;
    s->untilNext = delay >= 0 ? delay : interval;
    s->repeatsLeft = repeats;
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
    for (auto& s : schedules_)
        if (s->update) s->dead = true;
}

void Node::unschedule(const std::string& key) {
    for (auto& s : schedules_)
        if (!s->update && s->key == key) s->dead = true;
}

void Node::unscheduleAll() {
    for (auto& s : schedules_) s->dead = true;
}

bool Node::isScheduled(const std::string& key) const {
    for (auto& s : schedules_)
        if (!s->dead && !s->update && s->key == key) return true;
    return false;
}

// ---- frame work ----------------------------------------------------------------------

bool Node::hasFrameWork() const { return !actions_.empty() || !schedules_.empty(); }

void Node::tick(float dt, uint64_t frame) {
    RefPtr<Node> self(this);  // a callback may remove us from the tree

    if (!paused_) {
        // Index loop: callbacks may append schedules (they wait for the next frame).
        for (size_t i = 0; i < schedules_.size(); ++i) {
            Schedule* s = schedules_[i].get();
            if (s->dead || s->addedFrame >= frame) continue;
            if (s->update) {
                s->fn(dt);
                continue;
            }
            s->untilNext -= dt;
            if (s->untilNext > kTimeEpsilon) continue;
            if (s->once) {
                s->dead = true;
                s->fn(dt);
                continue;
            }
            // Repeating: at most one call per frame; the overshoot carries over.
            s->untilNext += s->interval;
            if (s->untilNext < 0) s->untilNext = 0;
            if (s->repeatsLeft == 0) s->dead = true;
            else if (s->repeatsLeft > 0) --s->repeatsLeft;
            s->fn(dt);
        }

        for (size_t i = 0; i < actions_.size(); ++i) {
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
    }

    std::erase_if(schedules_, [](const std::unique_ptr<Schedule>& s) { return s->dead; });
    std::erase_if(actions_, [](const std::unique_ptr<RunningAction>& a) { return a->dead; });
    }

// ---- listeners -------------------------------------------------------------------------

void Node::removeListener(Listener* l) {
    std::erase_if(listeners_, [&](const RefPtr<Listener>& x) {
        if (x.get() != l) return false;
        x->node_ = nullptr;  // a touch it claimed must not reach it any more
        return true;
    });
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
    if (!visible_) return;
    sortChildren();
    Affine world = nodeToParent().then(parentWorld);
    auto op = static_cast<uint8_t>((opacity_ * parentOpacity + 127) / 255);
    visitChildren(pass, world, op, true);
    draw(pass, world, op);
    visitChildren(pass, world, op, false);
}

void Node::draw(DrawPass&, const Affine&, uint8_t) {}

}  // namespace engine
