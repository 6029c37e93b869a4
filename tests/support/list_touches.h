// Scrolling a list by touches: drags a finger across it until an item lies in
// its view, the way a player looks for a thumbnail.
#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/scroll_list.h"
#include "tests/support/game_driver.h"

// Drags `list` by touches until `target` lies inside its view.
inline void revealInList(GameDriver& game, engine::ScrollList* list, engine::Node* target) {
    ASSERT_NE(list, nullptr);
    ASSERT_NE(target, nullptr);
    engine::Size visible = game.engine().view().visibleSize();
    bool across = list->direction() == engine::ListDirection::Horizontal;
    for (int attempt = 0; attempt < 10; ++attempt) {
        engine::Rect view = list->worldBoundingBox();
        engine::Rect box = target->worldBoundingBox();
        float lo = across ? view.minX() : view.minY(), hi = across ? view.maxX() : view.maxY();
        float a = across ? box.minX() : box.minY(), b = across ? box.maxX() : box.maxY();
        bool fits = b - a <= hi - lo;
        if (fits ? (a >= lo - 0.5f && b <= hi + 0.5f) : ((a + b) / 2 >= lo && (a + b) / 2 <= hi)) return;

        // Drag from the middle of the on-screen part of the view, toward bringing the target to the middle.
        engine::Vec2 from{(std::max(view.minX(), 0.0f) + std::min(view.maxX(), visible.width)) / 2,
                          (std::max(view.minY(), 0.0f) + std::min(view.maxY(), visible.height)) / 2};
        float shift = std::clamp((lo + hi) / 2 - (a + b) / 2, -0.8f * (hi - lo), 0.8f * (hi - lo));
        engine::Vec2 to = across ? engine::Vec2{from.x + shift, from.y} : engine::Vec2{from.x, from.y + shift};
        auto& session = game.session();
        session.touch(engine::TouchPhase::Began, from);
        game.frames(1);
        for (int k = 1; k <= 12; ++k) {
            session.touch(engine::TouchPhase::Moved, from + (to - from) * (float(k) / 12));
            game.frames(1);
        }
        // Held still before lifting, so the list does not glide on.
        for (int k = 0; k < 8; ++k) {
            session.touch(engine::TouchPhase::Moved, to);
            game.frames(1);
        }
        session.touch(engine::TouchPhase::Ended, to);
        game.frames(1);
        for (int k = 0; k < 60 && list->scrolling(); ++k) game.frames(1);
    }
    ADD_FAILURE() << "could not scroll the target into its list's view";
}
