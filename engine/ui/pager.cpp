/*
 * Keeps the pages at whole multiples of the pager's width and converts between scroll offsets and
 * page numbers. Removing a page ends in relayout, which places the rest and applies the offset
 * again. Jumps, glides and releases go through pageOffset, which clamps the page number.
 */
#include "engine/ui/pager.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSnapSeconds = 0.3f;
}

Pager::Pager() = default;

Node* Pager::page(size_t i) const {
    auto& pages = container()->children();
    return i < pages.size() ? pages[i].get() : nullptr;
}

void Pager::removePage(size_t i) {
    if (Node* n = page(i)) {
        container()->removeChild(n);
        relayout();
    }
}

void Pager::removeAllPages() {
    container()->removeAllChildren();
    relayout();
}

int Pager::clampPage(int i) const {
    // With no pages this is 0, so clamp still gets a valid range.
    int last = std::max(0, int(pageCount()) - 1);
    return std::clamp(i, 0, last);
}

float Pager::pageOffset(int i) const { return float(clampPage(i)) * contentSize().width; }

int Pager::currentPage() const {
    float w = contentSize().width;
    if (w <= 0) return 0;
    return clampPage(int(std::lround(scrollOffset() / w)));
}

void Pager::jumpToPage(int i) { jumpTo(pageOffset(i)); }

void Pager::scrollToPage(int i, float seconds, bool attenuated) { glideTo(pageOffset(i), seconds, attenuated); }

void Pager::relayout() {
    Size view = contentSize();
    auto& pages = container()->children();
    container()->setContentSize({view.width * float(std::max<size_t>(1, pages.size())), view.height});
    float innerW = view.width - padding().left - padding().right;
    float innerH = view.height - padding().top - padding().bottom;
    for (size_t i = 0; i < pages.size(); ++i) {
        Node* n = pages[i].get();
        Rect box = n->boundingBox();
        Vec2 origin{float(i) * view.width + padding().left + (innerW - box.size.width) / 2,
                    padding().bottom + (innerH - box.size.height) / 2};
        // Moving by the difference between the box corners centres the node whatever its anchor.
        n->setPosition(n->position() + (origin - box.origin));
    }
    float offset = scrollOffset();
    // Brings a resting pager back in range, for example after its last page is removed; a scroll
    // under way is left alone.
    if (!scrolling()) offset = std::clamp(offset, 0.0f, maxScroll());
    placeAt(offset);
}

void Pager::released(float speed) {
    float w = contentSize().width;
    if (w <= 0) return;
    float at = scrollOffset() / w;
    int target = int(std::lround(at));
    // At 1.2 the nearest page is 1 and a fast forward flick gives 2; at 1.7 both give 2, so no
    // page is skipped.
    if (speed > flickSpeed()) target = std::max(target, int(std::floor(at)) + 1);
    else if (speed < -flickSpeed()) target = std::min(target, int(std::ceil(at)) - 1);
    glideTo(pageOffset(target), kSnapSeconds, true);
}

}  // namespace engine
