// A paging widget: horizontal pages, each exactly the pager's own size, side by
// side in the inner container (page i spans x = i * width .. (i + 1) * width).
// A page's node is centred in its page, inside the page's paddings. The item
// margin is kept for callers that set pagers up like lists but does not move
// pages: they always lie one pager width apart.
//
// Showing page i puts the container at x = -i * width. Releasing a swipe goes to
// the nearest page, or on a fast flick to the next page in the flick's direction.
#pragma once

#include "engine/ui/scroller.h"

namespace engine {

class Pager : public Scroller {
public:
    Pager();
    const char* kind() const override { return "pager"; }

    template <class T>
    T* addPage(RefPtr<T> page) {
        T* raw = page.get();
        container()->addChild(std::move(page));
        relayout();
        return raw;
    }
    size_t pageCount() const { return container()->children().size(); }
    Node* page(size_t i) const;
    void removePage(size_t i);
    void removeAllPages();

    // The page nearest to what is shown now.
    int currentPage() const;
    // Out-of-range pages are clamped.
    void jumpToPage(int i);
    void scrollToPage(int i, float seconds, bool attenuated = true);

    void relayout() override;

    // Releases faster than this (units per second) turn the page.
    static constexpr float flickSpeed() { return 300.0f; }

protected:
    bool horizontal() const override { return true; }
    void released(float speed) override;

private:
    float pageOffset(int i) const;
    int clampPage(int i) const;

};

}  // namespace engine
