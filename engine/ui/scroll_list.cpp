/*
 * Lays out a list's items along one axis and turns requests for the start, the end or a release
 * into scroll offsets. Changes to the direction, the alignment or the set of items end in
 * relayout(), which measures the items, sizes the container, places each item and then puts the
 * view back at its offset. The base Scroller keeps that offset and does the moving.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Slower releases just stop.
constexpr float kMinFlingSpeed = 50.0f;

// Moves `n` so that its bounding box starts at `origin` in its parent.
void placeBox(Node* n, Vec2 origin) {
    Rect box = n->boundingBox();
    // Shifting by the gap between the two origins works for any anchor or scale, because moving a
    // node moves its box by the same amount.
    n->setPosition(n->position() + (origin - box.origin));
}
}  // namespace

ScrollList::ScrollList(ListDirection direction) : direction_(direction) {}

void ScrollList::setDirection(ListDirection d) {
    direction_ = d;
    relayout();
}

void ScrollList::setItemAlign(ItemAlign a) {
    align_ = a;
    relayout();
}

Node* ScrollList::item(size_t i) const {
    auto& items = container()->children();
    return i < items.size() ? items[i].get() : nullptr;
}

void ScrollList::removeItem(size_t i) {
    // An index past the end gives null, so nothing is removed and no layout runs.
    if (Node* n = item(i)) {
        container()->removeChild(n);
        relayout();
    }
}

void ScrollList::removeAllItems() {
    container()->removeAllChildren();
    relayout();
}

void ScrollList::jumpToStart() { jumpTo(0); }
void ScrollList::jumpToEnd() { jumpTo(maxScroll()); }
void ScrollList::scrollToStart(float seconds, bool attenuated) { glideTo(0, seconds, attenuated); }
// The target is measured once, here: items added during the glide do not move it.
void ScrollList::scrollToEnd(float seconds, bool attenuated) { glideTo(maxScroll(), seconds, attenuated); }

void ScrollList::relayout() {
    Size view = contentSize();
    auto& items = container()->children();
    bool across = horizontal();

    float length = across ? padding().left + padding().right : padding().top + padding().bottom;
    for (auto& n : items) {
        Size b = n->boundingBox().size;
        length += across ? b.width : b.height;
    }
    if (items.size() > 1) length += itemMargin() * float(items.size() - 1);

    float viewLen = across ? view.width : view.height;
    // Never shorter than the view, so maxScroll() is 0 for a short list. With three 50-unit items,
    // margin 10 and paddings 5 and 5 the length is 180; a 300-unit view makes the container 300.
    float containerLen = std::max(length, viewLen);
    container()->setContentSize(across ? Size(containerLen, view.height) : Size(view.width, containerLen));

    // Cursor along the direction: left edge of the next box (horizontal) or top edge (vertical).
    float cursor = across ? padding().left : containerLen - padding().top;
    for (auto& n : items) {
        Size b = n->boundingBox().size;
        if (across) {
            // Centres in the room between the paddings: view height 100, top 10, bottom 20 and an
            // item of 30 give 20 + 40 / 2 = 40.
            float y = padding().bottom + (view.height - padding().top - padding().bottom - b.height) / 2;
            if (align_ == ItemAlign::Top) y = view.height - padding().top - b.height;
            else if (align_ == ItemAlign::Bottom) y = padding().bottom;
            placeBox(n.get(), {cursor, y});
            cursor += b.width + itemMargin();
        } else {
            float x = padding().left + (view.width - padding().left - padding().right - b.width) / 2;
            if (align_ == ItemAlign::Left) x = padding().left;
            else if (align_ == ItemAlign::Right) x = view.width - padding().right - b.width;
            placeBox(n.get(), {x, cursor - b.height});
            cursor -= b.height + itemMargin();
        }
    }

    float offset = scrollOffset();
    // A drag or a running motion may rightly be past an end, so only a resting view is clamped.
    // The container is placed again either way, because a vertical one's position depends on its
    // new length.
    if (!scrolling()) offset = std::clamp(offset, 0.0f, maxScroll());
    placeAt(offset);
}

void ScrollList::released(float speed) {
    float top = maxScroll();
    if (scrollOffset() < 0 || scrollOffset() > top) settle();
    else if (std::fabs(speed) > kMinFlingSpeed) coast(speed);
}

}  // namespace engine
