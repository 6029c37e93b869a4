// Shared machinery of the scrolling list and the paging widget: a view of the
// widget's content size onto an inner container that holds the items and moves
// along one axis as the view scrolls.
//
// The scroll offset is the distance scrolled from the start end (left for a
// horizontal view, top for a vertical one), 0 .. maxScroll(). Horizontal views
// place the container at x = -offset; vertical ones at y = viewHeight -
// containerHeight + offset, so the container's top meets the view's top at
// offset 0 and its bottom meets the view's bottom at the end.
//
// Touch: a touch that begins inside the view is claimed (swallowed when the
// swallow flag is on). Once it has moved more than dragThreshold() units along
// the axis (in the view's own space) the view follows the finger, any timed
// scroll stops, and every item holding that touch gets CANCELED. Timed scrolls
// and inertia follow the engine's frame timing: one started in frame N first
// moves in frame N + 1 and ends exactly on its target on the first frame at or
// after its duration.
#pragma once

#include <vector>

#include "engine/ui/widget.h"

namespace engine {

// Room kept free inside a view or a page, in design units.
struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

class Scroller : public Widget {
public:
    Scroller();

    // The node that holds the items and moves as the view scrolls.
    Node* container() const { return container_; }

    // Clipping keeps the items inside the view, on screen and for touches.
    bool clippingEnabled() const { return clipping_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    // Bounce lets a drag pull past the ends (springing back on release).
    bool bounceEnabled() const { return bounce_; }
    void setBounceEnabled(bool on) { bounce_ = on; }

    // Scroll-bar settings are kept for callers; no bar is drawn.
    void setScrollBarEnabled(bool on) { scrollBar_.enabled = on; }
    void setScrollBarAutoHideTime(float seconds) { scrollBar_.autoHide = seconds; }
    void setScrollBarColor(Color3 c) { scrollBar_.color = c; }
    void setScrollBarWidth(float w) { scrollBar_.width = w; }
    void setScrollBarOpacity(uint8_t o) { scrollBar_.opacity = o; }

    // Item margin and paddings: lists lay items out with both; pagers keep
    // pages inside the paddings and accept the margin without using it.
    float itemMargin() const { return margin_; }
    void setItemMargin(float m);
    const Padding& padding() const { return padding_; }
    void setPadding(Padding p);
    void setLeftPadding(float v);
    void setTopPadding(float v);
    void setRightPadding(float v);
    void setBottomPadding(float v);

    float scrollOffset() const { return offset_; }
    virtual float maxScroll() const;
    bool dragging() const { return dragging_; }
    // Dragging, gliding, springing back or running a timed scroll.
    bool scrolling() const { return dragging_ || motion_ != Motion::None; }
    // Stops gliding and timed scrolls where they are.
    void stopScrolling();

    static constexpr float dragThreshold() { return 10.0f; }

    void setContentSize(Size s) override;
    void visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity) override;

    // Places items and the container again; called by every change that moves
    // them (and available to callers that resized an item after adding it).
    virtual void relayout() = 0;

protected:
    virtual bool horizontal() const = 0;
    // What a release after a drag does, with the finger's speed along the
    // offset (units per second, positive toward the end).
    virtual void released(float speed) = 0;

    float viewLength() const;
    // Moves to `offset` now, stopping any motion.
    void jumpTo(float offset);
    // Moves to `offset` over `seconds`, easing out when attenuated.
    void glideTo(float offset, float seconds, bool attenuated);
    // Keeps gliding at `speed`, slowing down.
    void coast(float speed);
    // Returns to the nearest end when pulled past one.
    void settle();
    // Sets the offset and places the container.
    void placeAt(float offset);
    void placeContainer();

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void onExit() override;

private:
    enum class Motion { None, Timed, Coasting };
    struct Sample {
        double time;
        float along;
    };

    float along(Vec2 local) const { return horizontal() ? local.x : local.y; }
    // Offset direction of a finger movement along the axis.
    float sign() const { return horizontal() ? -1.0f : 1.0f; }
    void startMotion(Motion m);
    // Puts the view where the finger at `along` has dragged it.
    void follow(float along);
    void step(float dt);
    void endDrag(const Touch& touch, bool withSpeed);
    float fingerSpeed() const;

    Node* container_ = nullptr;
    float margin_ = 0;
    Padding padding_;
    bool clipping_ = false;
    bool bounce_ = false;
    float offset_ = 0;

    Motion motion_ = Motion::None;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool attenuated_ = false;
    float speed_ = 0;

    bool dragging_ = false;
    int touchId_ = -1;
    Vec2 touchStart_;
    float dragStartOffset_ = 0;
    std::vector<Sample> samples_;

    struct {
        bool enabled = true;
        float autoHide = 0.2f;
        Color3 color;
        float width = 0;
        uint8_t opacity = 255;
    } scrollBar_;
};

}  // namespace engine
