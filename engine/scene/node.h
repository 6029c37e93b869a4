// The scene-graph node: transform, look, children, actions, schedules and listeners.
//
// Transform (node to parent): move to position, rotate (degrees, clockwise),
// scale, then move by -anchor * contentSize. Layers and scenes place their
// bottom-left corner at position but still rotate and scale about their centre.
// A collapsed node (a scale of 0) has no inverse: points converted into it land
// at infinity and hit nothing.
//
// Children draw in local z order; equal z keeps the order of adding (adding a
// node again counts as a new adding; changing its z does not). A node cannot be
// added below itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/input/listeners.h"
#include "engine/render/draw_list.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace engine {

class Scene;
class DrawPass;

class Node : public RefCounted {
public:
    Node();
    ~Node() override;

    // Short kind name for scene dumps ("node", "sprite", "layer", ...).
    virtual const char* kind() const { return "node"; }

    // ---- hierarchy -------------------------------------------------------
    // Adds a child and returns it as a plain pointer for the caller to keep.
    template <class T>
    T* addChild(RefPtr<T> child, int localZ = 0) {
        T* raw = child.get();
        attachChild(RefPtr<Node>(raw), localZ);
        return raw;
    }
    template <class T>
    T* addChild(RefPtr<T> child, int localZ, int tag) {
        T* raw = addChild(std::move(child), localZ);
        raw->setTag(tag);
        return raw;
    }
    // Cleanup stops the removed subtree's actions and schedules.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    // The scene this node is in, or null.
    Scene* scene() const;

    // ---- properties ------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when x and y agree.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Invisible, or scaled to nothing on either axis: the subtree cannot be seen
    // and is not visited for drawing.
    bool drawsNothing() const { return !visible_ || scaleX_ == 0 || scaleY_ == 0; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    // When set, children multiply this node's opacity into their own.
    bool cascadeOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool c) { cascadeOpacity_ = c; }
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int localZ() const { return localZ_; }
    void setLocalZ(int z);
    float globalZ() const { return globalZ_; }
    void setGlobalZ(float z);
    // Layers and scenes: position names the bottom-left corner, not the anchor.
    bool positionIsCorner() const { return positionIsCorner_; }
    void setPositionIsCorner(bool c) { positionIsCorner_ = c; }

    // ---- transforms --------------------------------------------------------
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const;
    Vec2 toNodeSpace(Vec2 world) const;
    Vec2 toWorldSpace(Vec2 local) const;
    // Content rectangle through nodeToParent, as an axis-aligned box in the parent.
    Rect boundingBox() const;
    // The same box through nodeToWorld, in the scene's space.
    Rect worldBoundingBox() const;

    // ---- life in a running scene -------------------------------------------
    bool isRunning() const { return running_; }
    // Called when the node joins or leaves a running scene (children follow).
    virtual void onEnter();
    virtual void onExit();

    // ---- actions -------------------------------------------------------------
    // Starts the action on this node on the next frame and returns it.
    Action* run(ActionPtr action);
    void stopAction(Action* action);
    void stopActionsByTag(int tag);
    void stopAllActions();
    // Unfinished actions on this node.
    int runningActions() const;
    bool isRunningActions() const { return runningActions() > 0; }

    // ---- schedules -----------------------------------------------------------
    // One-shot after `delay` seconds (0 = next frame); a key already in use is replaced.
    void scheduleOnce(const std::string& key, float delay, std::function<void()> fn);
    // Every `interval` seconds (0 = every frame), first call after `delay`
    // (-1 = one interval), `repeats` further calls after the first (-1 = forever).
    // `fn` gets the seconds since its previous call (never 0).
    void scheduleRepeat(const std::string& key, float interval, std::function<void(float)> fn,
                        int repeats = -1, float delay = -1);
    // Per-frame update with the frame's dt.
    void scheduleUpdate(std::function<void(float)> fn);
    void unscheduleUpdate();
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // Pausing stops this node's actions and schedules (not its children's).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }

    // ---- listeners -------------------------------------------------------------
    template <class L>
    L* addListener(RefPtr<L> l) {
        L* raw = l.get();
        raw->node_ = this;
        listeners_.push_back(RefPtr<Listener>(raw));
        orderChanged();
        return raw;
    }
    void removeListener(Listener* l);
    const std::vector<RefPtr<Listener>>& listeners() const { return listeners_; }
    // Changes whenever listeners of this tree may have come, gone or moved in
    // front-to-back order (children added or removed, local or global z,
    // listeners); meaningful on the tree's root, which the dispatcher asks.
    uint64_t listenerOrderVersion() const { return orderVersion_; }

    // ---- frame work (called by the engine) ------------------------------------
    // Runs due schedules and steps actions; items added during this frame wait for the next.
    void tick(float dt, uint64_t frame);
    bool hasFrameWork() const;

    // ---- drawing ---------------------------------------------------------------
    // Visits this subtree into the pass: children with z < 0, self, children z >= 0.
    virtual void visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity);
    // Emits this node's own commands (nothing for a plain node).
    virtual void draw(DrawPass& pass, const Affine& world, uint8_t opacity);

    // Premultiplied vertex colour from this node's colour and the given opacity.
    Color4 premultipliedColor(uint8_t opacity) const;

    // Sorts children by local z keeping the order of adding among equals.
    void sortChildren();
    // Stops the actions and schedules of this whole subtree.
    void cleanup();

protected:
    void attachChild(RefPtr<Node> child, int localZ);
    // Bumps the root's listenerOrderVersion.
    void orderChanged();
    void visitChildren(DrawPass& pass, const Affine& world, uint8_t opacity, bool negative);

private:
    struct Schedule;
    struct RunningAction;

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool childrenDirty_ = false;
    uint64_t arrival_ = 0;           // order of adding among siblings, for stable z sorting
    uint64_t nextChildArrival_ = 0;

    Vec2 position_;
    Size contentSize_;
    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3 color_;
    int tag_ = -1;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0;
    bool positionIsCorner_ = false;

    uint64_t orderVersion_ = 0;

    bool running_ = false;
    bool paused_ = false;
    bool ticking_ = false;  // inside tick(): stopped items are only marked

    std::vector<std::unique_ptr<RunningAction>> actions_;
    std::vector<std::unique_ptr<Schedule>> schedules_;
    std::vector<RefPtr<Listener>> listeners_;
};

}  // namespace engine
