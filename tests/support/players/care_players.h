// Level players of the care screens, by touches only: each starts with its
// level's screen running and plays it to completion the way a child would.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/care/HairSpaScreen.h"
#include "tests/support/game_driver.h"

// ---- the hair spa (level 1) ------------------------------------------------------

namespace care_players {

template <class Screen>
Screen* running(GameDriver& d) { return d.running<Screen>(); }

// Where the finger goes for the hair spa's tool to work on `target` (a point of
// the visible area): the cream comes out above the tube, the showers and the
// dryer blow from their nozzles to the left of the finger.
inline engine::Vec2 hairSpaFinger(GameDriver& d, int tool, engine::Vec2 target) {
    static const engine::Vec2 kWorksAt[] = {{}, {0, 60}, {0, 0}, {-100, 20}, {0, 0}, {-120, 0}, {-70, 80}};
    engine::Vec2 f = target - kWorksAt[std::clamp(tool, 0, 6)];
    engine::Size v = d.engine().view().visibleSize();
    return {std::clamp(f.x, 0.0f, v.width - 1), std::clamp(f.y, 0.0f, v.height - 1)};
}

// The spots of the hair a tool must pass over, where the screen draws them:
// the cream dots for the cream, the conditioner and its shower and the dryer,
// the foam bubbles for the hand and the first shower.
inline std::vector<engine::Vec2> hairSpaSpots(GameDriver& d, int tool) {
    const std::string picture = tool == 2 || tool == 3 ? "HSS_Bubble.png" : "HSS_cream.png";
    std::vector<engine::Vec2> out;
    for (engine::Node* n : d.find([&](engine::Node* n) {
             auto* s = dynamic_cast<engine::Sprite*>(n);
             return s && s->pictureFile() == picture;
         }))
        out.push_back(n->parent()->toWorldSpace(n->position()));
    return out;
}

// The icon of tool `tool` can be taken: it shows, rests in the view and is not faded.
inline bool hairSpaToolReady(GameDriver& d, int tool) {
    HairSpaScreen* s = running<HairSpaScreen>(d);
    if (!s) return false;
    engine::Sprite* icon = s->toolIcons[size_t(tool)];
    engine::Size v = d.engine().view().visibleSize();
    engine::Rect view{0, 0, v.width, v.height};
    return icon->visible() && icon->opacity() == 255 && !icon->isRunningActions() &&
           view.contains(GameDriver::center(icon));
}

// The tool has been used up: its icon has faded.
inline bool hairSpaToolUsed(GameDriver& d, int tool) {
    HairSpaScreen* s = running<HairSpaScreen>(d);
    return s && s->toolIcons[size_t(tool)]->opacity() != 255;
}

// Picks tool `tool` up from the panel once it is there; the finger stays down.
// False when it never came.
inline bool takeHairSpaTool(GameDriver& d, int tool) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        for (int i = 0; i < 180 && !hairSpaToolReady(d, tool); ++i) d.frames(1);
        if (!hairSpaToolReady(d, tool)) return false;
        HairSpaScreen* s = running<HairSpaScreen>(d);
        d.session().touch(engine::TouchPhase::Began, GameDriver::center(s->toolIcons[size_t(tool)]));
        d.frames(1);
        if (s->heldTools[size_t(tool)]->visible()) return true;
        // Touches were still held off after the last tool: lift and try again.
        d.session().touch(engine::TouchPhase::Ended, GameDriver::center(s->toolIcons[size_t(tool)]));
        d.frames(6);
    }
    return false;
}

// Rubs the tool in hand over the hair, spot by spot, until its icon fades; the
// dryer is held over one spot and wiggled. The finger stays down; returns where it is.
inline engine::Vec2 rubHairSpaTool(GameDriver& d, int tool) {
    auto& session = d.session();
    std::vector<engine::Vec2> spots = hairSpaSpots(d, tool);
    engine::Vec2 finger{};
    if (spots.empty()) return finger;
    if (tool == 6) {
        engine::Vec2 over = hairSpaFinger(d, tool, spots.front());
        for (int i = 0; i < 400 && !hairSpaToolUsed(d, tool); ++i) {
            finger = over + engine::Vec2{float(i % 2), 0};
            session.touch(engine::TouchPhase::Moved, finger);
            d.frames(1);
        }
        return finger;
    }
    for (int round = 0; round < 3 && !hairSpaToolUsed(d, tool); ++round)
        for (engine::Vec2 spot : spots) {
            if (hairSpaToolUsed(d, tool)) break;
            finger = hairSpaFinger(d, tool, spot);
            session.touch(engine::TouchPhase::Moved, finger);
            d.frames(1);
        }
    return finger;
}

// Uses tool `tool` up: takes it, rubs it over the hair and lifts the finger.
inline bool playHairSpaTool(GameDriver& d, int tool) {
    if (!takeHairSpaTool(d, tool)) return false;
    engine::Vec2 finger = rubHairSpaTool(d, tool);
    d.session().touch(engine::TouchPhase::Ended, finger);
    d.frames(1);
    return hairSpaToolUsed(d, tool);
}

}  // namespace care_players

// Level 1, the hair spa: the six tools in their order, then waits for Next.
inline bool playHairSpa(GameDriver& d) {
    for (int tool = 1; tool <= HairSpaScreen::kTools; ++tool)
        if (!care_players::playHairSpaTool(d, tool)) return false;
    auto* s = care_players::running<HairSpaScreen>(d);
    for (int i = 0; i < 60 && s && !s->nextButton->visible(); ++i) d.frames(1);
    return s && s->nextButton->visible();
}

// ---- the facial spa (level 2) ----------------------------------------------------
//
// Each step plays one tool the way a child would (rubbing the face, plucking
// along the brows, laying slices and pads on the eyes) and returns true when
// the tool's panel icon shows it used up.
namespace facial_spa_play {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

// The visible sprites showing `file`, left to right.
inline std::vector<Sprite*> shown(GameDriver& d, const std::string& file) {
    std::vector<Sprite*> out;
    for (engine::Node* n : d.find([&](engine::Node* n) {
             auto* s = dynamic_cast<Sprite*>(n);
             return s && s->visible() && s->pictureFile() == file;
         }))
        out.push_back(static_cast<Sprite*>(n));
    std::sort(out.begin(), out.end(), [](Sprite* a, Sprite* b) { return GameDriver::center(a).x < GameDriver::center(b).x; });
    return out;
}
inline Sprite* picture(GameDriver& d, const std::string& file) {
    return static_cast<Sprite*>(d.findPicture(file));
}
inline Sprite* toolIcon(GameDriver& d, int tool) { return picture(d, "Spa_penal_tool_1_" + std::to_string(tool) + ".png"); }
// A used-up icon is drawn faded (150, or 151 once its page has turned).
inline bool usedUp(const Sprite* icon) { return icon && (icon->opacity() == 150 || icon->opacity() == 151); }
inline Rect box(GameDriver& d, const std::string& file) {
    Sprite* s = picture(d, file);
    return s ? s->worldBoundingBox() : Rect{};
}

inline void press(GameDriver& d, Vec2 p) {
    d.session().touch(engine::TouchPhase::Began, p);
    d.frames(1);
}
inline void moveTo(GameDriver& d, Vec2 p) {
    d.session().touch(engine::TouchPhase::Moved, p);
    d.frames(1);
}
inline void lift(GameDriver& d, Vec2 p) {
    d.session().touch(engine::TouchPhase::Ended, p);
    d.frames(1);
}

// The panel slides to the next pair.
inline bool turnPage(GameDriver& d) {
    d.run(1.2);
    return true;
}

// Mask 1, 5 or 7: takes its bowl and rubs the whole face row by row. The
// second and third bowls lay their mask above and left of the finger, so the
// rubbing reaches a little below and right of the face as well.
inline bool layMask(GameDriver& d, int tool) {
    Sprite* icon = toolIcon(d, tool);
    Sprite* bowl = picture(d, "use_tool_" + std::to_string(tool) + ".png");
    if (!icon || !bowl) return false;
    press(d, GameDriver::center(bowl));
    Rect face = box(d, "Spa_Face.png");
    const float step = 40;
    Vec2 at = GameDriver::center(bowl);
    bool rightward = true;
    for (float y = face.minY() - 150; y <= face.maxY() && !usedUp(icon); y += step) {
        for (float i = 0; i * step <= face.size.width + 60 && !usedUp(icon); ++i) {
            at = {rightward ? face.minX() + i * step : face.maxX() + 60 - i * step, y};
            moveTo(d, at);
        }
        rightward = !rightward;
    }
    lift(d, at);
    return usedUp(icon);
}

// Rubs `tool` to and fro over `around` until its icon is used up.
inline bool rubAt(GameDriver& d, int tool, Vec2 around, Vec2 swing, int limit) {
    Sprite* icon = toolIcon(d, tool);
    if (!icon) return false;
    press(d, GameDriver::center(icon));
    Vec2 at = around;
    for (int i = 0; i < limit && !usedUp(icon); ++i) {
        at = around + swing * float(i % 2);
        moveTo(d, at);
    }
    lift(d, at);
    return usedUp(icon);
}

// Shower 2, 6 or 8 over the middle of the face.
inline bool washMask(GameDriver& d, int tool) {
    return rubAt(d, tool, GameDriver::center(picture(d, "Spa_Face.png")), {100, 0}, 600);
}

// The dryer (4) or the wiper (9) over the drops.
inline bool dryFace(GameDriver& d, int tool) {
    return rubAt(d, tool, GameDriver::center(picture(d, "Water_Drops.png")), {20, 0}, 600);
}

// The tweezers go to and fro along both brows; their tips reach a little
// left of the finger.
inline bool pluckBrows(GameDriver& d) {
    Sprite* icon = toolIcon(d, 3);
    if (!icon) return false;
    Rect left = box(d, "brow_left.png"), right = box(d, "brow_right.png");
    float x0 = left.minX(), x1 = right.maxX() + 80, y = (left.midY() + right.midY()) / 2;
    press(d, GameDriver::center(icon));
    const int pass = 40;  // moves from one end to the other
    Vec2 at;
    for (int i = 0; i < 100 * pass && !usedUp(icon); ++i) {
        int k = i % (2 * pass);
        float t = float(k < pass ? k : 2 * pass - k) / pass;
        at = {x0 + (x1 - x0) * t, y};
        moveTo(d, at);
    }
    lift(d, at);
    return usedUp(icon);
}

// The middle of the left or the right eye.
inline Vec2 eye(GameDriver& d, bool left) {
    Rect whites = box(d, "Spa_White_part.png");
    float inset = whites.size.width / 6;
    return {left ? whites.minX() + inset : whites.maxX() - inset, whites.midY()};
}

// Carries the item of a panel icon onto a point.
inline void carry(GameDriver& d, Sprite* icon, Vec2 to) {
    Vec2 from = GameDriver::center(icon);
    press(d, from);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) moveTo(d, from + (to - from) * (float(i) / steps));
    lift(d, to);
}

// Both items of a pair of icons on the eyes (left icon, left eye), then the
// clock's wait until the step is done.
inline bool restOnEyes(GameDriver& d, const std::string& iconPicture, int tool) {
    std::vector<Sprite*> icons = shown(d, iconPicture);
    if (icons.size() != 2) return false;
    carry(d, icons[0], eye(d, true));
    carry(d, icons[1], eye(d, false));
    d.run(6.2);  // the clock shows 5.5 s; touches come back 0.5 s later
    return usedUp(toolIcon(d, tool));
}
inline bool laySlices(GameDriver& d) { return restOnEyes(d, "Spa_cucumber_panel.png", 10); }
inline bool layPads(GameDriver& d) { return restOnEyes(d, "Spa_Eye_panel_Tool.png", 12); }

// The hair band over the front hair; it holds the hair back 2.5 s.
inline bool holdHairBack(GameDriver& d) {
    Sprite* icon = toolIcon(d, 11);
    Sprite* hair = picture(d, "spa_hair_1.png");
    if (!icon || !hair) return false;
    carry(d, icon, GameDriver::center(hair));
    d.run(2.6);
    return usedUp(icon);
}

inline bool nextShows(GameDriver& d) { return !shown(d, "Next.png").empty(); }

// Pages 1 to 6, one pair each.
inline bool playPage(GameDriver& d, int page) {
    switch (page) {
    case 0: return layMask(d, 1) && washMask(d, 2) && turnPage(d);
    case 1: return pluckBrows(d) && dryFace(d, 4) && turnPage(d);
    case 2: return layMask(d, 5) && washMask(d, 6) && turnPage(d);
    case 3: return layMask(d, 7) && washMask(d, 8) && turnPage(d);
    case 4: return dryFace(d, 9) && laySlices(d) && turnPage(d);
    case 5: return holdHairBack(d) && layPads(d);
    default: return false;
    }
}

// The first `count` pages.
inline bool playPages(GameDriver& d, int count) {
    for (int page = 0; page < count; ++page)
        if (!playPage(d, page)) return false;
    return true;
}

}  // namespace facial_spa_play

// From the facial spa's first page to its pulsing Next.
inline bool playFacialSpa(GameDriver& d) { return facial_spa_play::playPages(d, 6) && facial_spa_play::nextShows(d); }
