// Players of the haldi ceremony (levels 3 and 4, bride or groom: whichever
// runs), by touches only: every ingredient dragged from where its icon shows
// into the bowl, then the haldi hand and the shower rubbed all over the figure.
// Each starts with its phase on screen and returns true when the phase is over.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "tests/support/game_driver.h"

namespace haldi_play {

// True when the node shows inside the visible area and runs no action: an
// icon that has slid into place.
inline bool inPlace(GameDriver& d, engine::Node* n) {
    if (!n || !n->visible() || n->isRunningActions()) return false;
    engine::Size view = d.engine().view().visibleSize();
    engine::Vec2 c = GameDriver::center(n);
    return c.x >= 0 && c.y >= 0 && c.x <= view.width && c.y <= view.height;
}

inline std::string pictureOf(const engine::Node* n) {
    auto* s = dynamic_cast<const engine::Sprite*>(n);
    return s ? s->pictureFile() : "";
}

// The first sprite of one of these pictures that is in place, or null.
inline engine::Node* placed(GameDriver& d, const std::vector<std::string>& pictures) {
    for (engine::Node* n : d.find([&](engine::Node* n) {
             return std::find(pictures.begin(), pictures.end(), pictureOf(n)) != pictures.end();
         }))
        if (inPlace(d, n)) return n;
    return nullptr;
}

// Waits (in game time) for an icon of one of these pictures to be in place.
inline engine::Node* waitFor(GameDriver& d, const std::vector<std::string>& pictures, double limit = 8) {
    for (int i = 0; i < int(limit * 60); ++i) {
        // The screen may hold touches off a little longer than the slide takes.
        engine::Node* n = placed(d, pictures);
        if (n && d.engine().input().enabled()) {
            d.frames(6);  // a child reaches for it a moment later
            return n;
        }
        d.frames(1);
    }
    return nullptr;
}

// One finger down at the first point, through the others a frame each, up at the last.
inline void trace(GameDriver& d, const std::vector<engine::Vec2>& path) {
    if (path.empty()) return;
    d.session().touch(engine::TouchPhase::Began, path.front());
    d.frames(1);
    for (size_t i = 1; i < path.size(); ++i) {
        d.session().touch(engine::TouchPhase::Moved, path[i]);
        d.frames(1);
    }
    d.session().touch(engine::TouchPhase::Ended, path.back());
    d.frames(1);
}

// From `from`, a straight way to `to` in steps of about `step` units.
inline void lineTo(std::vector<engine::Vec2>& path, engine::Vec2 from, engine::Vec2 to, float step = 12) {
    int n = std::max(1, int(from.distance(to) / step));
    for (int i = 1; i <= n; ++i) path.push_back(from + (to - from) * (float(i) / float(n)));
}

// The figure being prepared, whichever it is.
inline engine::Node* figure(GameDriver& d) {
    for (const char* picture : {"HG_B_Character.png", "HG_G_Character.png"})
        if (engine::Node* n = d.findPicture(picture)) return n;
    return nullptr;
}

// Picks the tool up at its icon and rubs it over the whole figure, row by row,
// with the finger `below` units under the point that should be covered.
inline void rubOverFigure(GameDriver& d, engine::Node* icon, engine::Node* body, float below) {
    constexpr float kRows = 50;
    engine::Rect box = body->worldBoundingBox();
    std::vector<engine::Vec2> path{GameDriver::center(icon)};
    bool rightward = true;
    for (float y = box.minY() + 10; y <= box.maxY() - 10; y += kRows) {
        engine::Vec2 a{rightward ? box.minX() + 10 : box.maxX() - 10, y - below};
        engine::Vec2 b{rightward ? box.maxX() - 10 : box.minX() + 10, y - below};
        lineTo(path, path.back(), a);
        lineTo(path, a, b);
        rightward = !rightward;
    }
    trace(d, path);
}

}  // namespace haldi_play

// The table scene: each ingredient into the bowl as its icon comes, from
// wherever the preparation stands. True when the table scene has gone.
inline bool playHaldiPreparation(GameDriver& d) {
    using namespace haldi_play;
    auto tableGone = [&] {
        engine::Node* bowl = d.findPicture("HG_Bowl_Back.png");
        return !bowl || bowl->worldBoundingBox().size.width == 0;
    };
    const std::vector<std::string> ingredients{"HG_Item_1.png", "HG_Item_2.png", "HG_Item_3.png", "HG_Item_4.png",
                                               "HG_Item_5.png"};
    // Five pours of 4 s each and the table's fold; a minute is plenty.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (tableGone()) return true;
        engine::Node* icon = placed(d, ingredients);
        if (!icon || !d.engine().input().enabled()) {
            d.frames(1);
            continue;
        }
        d.frames(6);
        std::vector<engine::Vec2> path{GameDriver::center(icon)};
        lineTo(path, path.back(), GameDriver::center(d.findPicture("HG_Bowl_Back.png")), 40);
        trace(d, path);
    }
    return false;
}

// The ceremony: the haldi hand until the paste is on, then (after the clock)
// the shower until it is washed off. True when Next shows.
inline bool playHaldiCeremony(GameDriver& d) {
    using namespace haldi_play;
    // The shower works 130 units above the finger.
    constexpr float kShowerReach = 130;
    engine::Node* body = figure(d);
    engine::Node* next = d.findPicture("Next.png");
    if (!body || !next) return false;
    for (int pass = 0; pass < 6 && !next->visible(); ++pass) {
        engine::Node* tool = waitFor(d, {"HG_Hand.png", "HMS_Tool_3.png"});
        if (!tool) return false;
        rubOverFigure(d, tool, body, pictureOf(tool) == "HMS_Tool_3.png" ? kShowerReach : 0);
        d.run(0.7);
    }
    return next->visible();
}

// From the route's loading screen: the haldi screen, then the paste made.
inline bool playHaldiUpToCeremony(GameDriver& d) { return d.runUntilScreen("HaldiScreen") && playHaldiPreparation(d); }

// Level 3 or 4 from its screen's start to its Next.
inline bool playHaldi(GameDriver& d) { return playHaldiPreparation(d) && playHaldiCeremony(d); }
