// The level map's part of a playthrough: swiping to a level's page and
// tapping its icon, by touches on the running map.
#pragma once

#include "engine/ui/pager.h"
#include "game/menus/LevelScreen.h"
#include "tests/support/game_driver.h"

// The level map of the running scene, or null.
inline LevelScreen* levelMap(GameDriver& d) { return d.running<LevelScreen>(); }

// Swipes the map's `pager` a page at a time, letting each swipe glide for a
// second, until page `page` (0..13) shows or twenty swipes are spent. Returns
// the swipes made.
inline int swipeMapToPage(GameDriver& d, engine::Pager& pager, int page) {
    engine::Vec2 mid = pager.toWorldSpace({320, 438});
    int swipes = 0;
    for (; swipes < 20 && pager.currentPage() != page; ++swipes) {
        float dir = pager.currentPage() < page ? -1.0f : 1.0f;
        d.drag(mid, mid + engine::Vec2(dir * 400, 0));
        d.run(1.0);
    }
    return swipes;
}

// On the level map: lets it glide in, swipes to level `level`'s page (1..14)
// and taps the icon. True when the level's loading screen runs.
inline bool playMapIcon(GameDriver& d, int level) {
    if (!d.runUntilScreen("LevelScreen", 6)) return false;
    d.run(1.2);  // the map glides to the level played last before it takes a swipe
    auto pagers = d.find([](engine::Node* n) { return dynamic_cast<engine::Pager*>(n) != nullptr; });
    if (pagers.empty()) return false;
    auto* pager = static_cast<engine::Pager*>(pagers.front());
    const int page = level - 1;
    swipeMapToPage(d, *pager, page);
    if (pager->currentPage() != page) return false;
    d.tap(pager->page(size_t(page)));
    return d.screen() == "LoadingScreen";
}
