// Players of the styling levels (hand and foot decoration, make-up, waist
// belt, bride and groom dress-up), by touches on what the running screen
// shows: a category's button, then an item's thumbnail, each list dragged until
// it shows the one wanted; on the drawer screens the drawer's close button.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/image_widget.h"
#include "engine/ui/scroll_list.h"
#include "game/styling/CataloguePanel.h"
#include "tests/support/game_driver.h"
#include "tests/support/list_touches.h"

namespace styling_play {

constexpr int kLockBadge = 101;

inline CatalogueScreen* screen(GameDriver& d) { return d.running<CatalogueScreen>(); }

// The touchable picture of item i of category c (inside its cell, if it has one).
inline engine::ImageWidget* thumbnail(GameDriver& d, int c, int i) {
    CatalogueScreen* s = screen(d);
    if (!s || c < 1 || c > s->categoryCount) return nullptr;
    engine::Node* item = s->itemLists[size_t(c)]->item(size_t(i - 1));
    if (auto* w = dynamic_cast<engine::ImageWidget*>(item)) return w;
    if (!item || item->children().empty()) return nullptr;
    return dynamic_cast<engine::ImageWidget*>(item->children().front().get());
}

inline engine::ImageWidget* categoryButton(GameDriver& d, int c) {
    CatalogueScreen* s = screen(d);
    if (!s || c < 1 || c > s->categoryCount) return nullptr;
    return s->categoryButtons[size_t(c)];
}

// Long enough for any gate, slide or landing of these screens.
inline void settle(GameDriver& d) { d.run(0.6); }

// A tap at the centre of a node that shows inside the visible area.
inline bool tapShown(GameDriver& d, engine::Node* n) {
    if (!n) return false;
    engine::Vec2 p = GameDriver::center(n);
    engine::Size v = d.engine().view().visibleSize();
    if (p.x < 0 || p.y < 0 || p.x > v.width || p.y > v.height) return false;
    d.tap(p);
    return true;
}

// A lock badge on the thumbnail or on its cell.
inline bool lockShows(engine::ImageWidget* thumb) {
    return thumb->childByTag(kLockBadge) || (thumb->parent() && thumb->parent()->childByTag(kLockBadge));
}

// Opens category c (drawer screens: always, as the drawer is shut) and puts on
// its item i, a free one; on a drawer screen the drawer is shut again.
inline bool applyItem(GameDriver& d, int c, int i) {
    CatalogueScreen* s = screen(d);
    if (!s) return false;
    const bool drawer = s->closeButton != nullptr;
    if (drawer || s->currentCategory != c) {
        engine::ImageWidget* button = categoryButton(d, c);
        if (!button) return false;
        revealInList(d, s->categoryList, button);
        if (!tapShown(d, button)) return false;
        settle(d);
    }
    if (s->currentCategory != c) return false;
    engine::ImageWidget* thumb = thumbnail(d, c, i);
    if (!thumb || lockShows(thumb)) return false;
    revealInList(d, s->itemLists[size_t(c)], thumb);
    if (!tapShown(d, thumb)) return false;
    settle(d);
    if (drawer) {
        if (!tapShown(d, s->closeButton)) return false;
        settle(d);
    }
    return true;
}

}  // namespace styling_play

// On a styling screen just opened: waits out its intro, then puts on item
// items[c] of every category c from 1 in order (items[0] is unused). True when Next shows.
inline bool playStyling(GameDriver& d, const std::vector<int>& items) {
    styling_play::settle(d);
    for (size_t c = 1; c < items.size(); ++c)
        if (!styling_play::applyItem(d, int(c), items[c])) return false;
    CatalogueScreen* s = styling_play::screen(d);
    return s && s->nextButton && s->nextButton->visible();
}
