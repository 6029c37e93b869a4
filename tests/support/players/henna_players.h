// Players of the henna levels (5 and 7): the design chooser and the
// application, by touches on what the running screen shows.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_widget.h"
#include "engine/ui/scroll_list.h"
#include "tests/support/game_driver.h"
#include "tests/support/list_touches.h"

namespace henna_play {

constexpr int kLockBadge = 101;

// The chooser's thumbnail of design d: the picture with tag d on a strip.
inline engine::ImageWidget* designThumbnail(GameDriver& d, int design) {
    auto found = d.find([design](engine::Node* n) {
        auto* w = dynamic_cast<engine::ImageWidget*>(n);
        return w && w->tag() == design && w->parent() && dynamic_cast<engine::ScrollList*>(w->parent()->parent());
    });
    return found.empty() ? nullptr : static_cast<engine::ImageWidget*>(found.front());
}

// The frame's Menu button (tag -1) of the running screen.
inline engine::Button* menuButton(GameDriver& d) {
    auto found = d.find([](engine::Node* n) { return dynamic_cast<engine::Button*>(n) && n->tag() == -1; });
    return found.empty() ? nullptr : static_cast<engine::Button*>(found.front());
}

inline bool nextShows(GameDriver& d) {
    return !d.find([](engine::Node* n) {
                 auto* s = dynamic_cast<engine::Sprite*>(n);
                 return s && s->visible() && s->pictureFile() == "Next.png";
             }).empty();
}

// Tool k's icon (1 applicator, 2 fan, 3 shower) once it rests in view.
inline engine::Node* toolIconAtRest(GameDriver& d, int tool) {
    const std::string picture = "HMS_Tool_" + std::to_string(tool) + ".png";
    engine::Size visible = d.engine().view().visibleSize();
    engine::Rect view{0, 0, visible.width, visible.height};
    auto found = d.find([&](engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        return s && s->visible() && s->pictureFile() == picture && !s->isRunningActions() &&
               view.contains(GameDriver::center(s));
    });
    return found.empty() ? nullptr : found.front();
}

// Finger down on tool k's icon until it comes up in hand (Menu hides then);
// waits for the icon to arrive and for the screen to take touches again.
inline bool pickTool(GameDriver& d, int tool) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        engine::Node* icon = toolIconAtRest(d, tool);
        if (!icon) {
            d.run(0.1);
            continue;
        }
        d.session().touch(engine::TouchPhase::Began, GameDriver::center(icon));
        d.frames(1);
        engine::Button* menu = menuButton(d);
        if (menu && !menu->visible()) return true;
        d.session().touch(engine::TouchPhase::Ended, GameDriver::center(icon));
        d.run(0.2);
    }
    return false;
}

// Where a finger goes to rub over the limbs: rows across both limbs, low to
// high, a little under the design since the tools work above the finger.
inline std::vector<engine::Vec2> rubbingWay(GameDriver& d) {
    constexpr float kStep = 30, kToolAboveFinger = 130;
    engine::Size visible = d.engine().view().visibleSize();
    std::vector<engine::Rect> limbs;
    for (engine::Node* n : d.find([](engine::Node* n) {
             auto* s = dynamic_cast<engine::Sprite*>(n);
             return s && (s->pictureFile() == "HMS_Hand.png" || s->pictureFile() == "LMS_Leg.png");
         }))
        limbs.push_back(n->worldBoundingBox());
    std::vector<engine::Vec2> way;
    if (limbs.empty()) return way;
    float lo = visible.height, hi = 0;
    for (auto& r : limbs) {
        lo = std::min(lo, r.minY() - kToolAboveFinger);
        hi = std::max(hi, r.maxY() - kToolAboveFinger);
    }
    lo = std::max(lo, 1.0f);
    hi = std::min(hi, visible.height - 1);
    bool rightward = true;
    for (float y = lo; y <= hi; y += kStep) {
        std::vector<float> xs;
        for (auto& r : limbs)
            for (float x = std::max(r.minX(), 1.0f); x <= std::min(r.maxX(), visible.width - 1); x += kStep) xs.push_back(x);
        std::sort(xs.begin(), xs.end());
        if (!rightward) std::reverse(xs.begin(), xs.end());
        for (float x : xs) way.push_back({x, y});
        rightward = !rightward;
    }
    return way;
}

// With a tool in hand, rubs over the limbs until the tool is done (Menu comes back).
inline bool rubUntilDone(GameDriver& d) {
    const std::vector<engine::Vec2> way = rubbingWay(d);
    for (int pass = 0; pass < 4; ++pass) {
        for (engine::Vec2 p : way) {
            d.session().touch(engine::TouchPhase::Moved, p);
            d.frames(1);
            engine::Button* menu = menuButton(d);
            if (menu && menu->visible()) {
                d.session().touch(engine::TouchPhase::Ended, p);
                d.frames(1);
                return true;
            }
        }
    }
    if (!way.empty()) d.session().touch(engine::TouchPhase::Ended, way.back());
    d.frames(1);
    return false;
}

}  // namespace henna_play

// On the henna chooser (after its loading screen): looks for design `design`
// on its strip and taps it. A locked design is tapped, its video watched (the
// host reports the reward) and tapped again. True when the henna application runs.
inline bool playHennaChooser(GameDriver& d, int design) {
    if (!d.runUntilScreen("HMahendiSelectionScreen", 3)) return false;
    d.run(0.6);  // the strips slide in
    engine::ImageWidget* thumb = henna_play::designThumbnail(d, design);
    if (!thumb) return false;
    revealInList(d, dynamic_cast<engine::ScrollList*>(thumb->parent()->parent()), thumb);
    if (thumb->childByTag(henna_play::kLockBadge)) {
        d.tap(GameDriver::center(thumb));
        d.run(0.5);
        d.session().hostCallback("reward-success");
        d.run(1.1);
        if (thumb->childByTag(henna_play::kLockBadge)) return false;
    }
    d.tap(GameDriver::center(thumb));
    return d.runUntilScreen("HMahendiScreen", 2);
}

// On the henna application: the applicator, the fan and the shower, each
// picked from the panel and rubbed over the limbs until it is done. True when Next shows.
inline bool playHenna(GameDriver& d) {
    if (!d.runUntilScreen("HMahendiScreen", 2)) return false;
    for (int tool = 1; tool <= 3; ++tool) {
        if (!henna_play::pickTool(d, tool)) return false;
        if (!henna_play::rubUntilDone(d)) return false;
    }
    d.run(1.1);  // the screen rests a second after the last tool, then Next answers
    return henna_play::nextShows(d);
}
