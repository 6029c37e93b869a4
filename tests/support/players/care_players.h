// Level players of the care screens, by touches only: each starts with its
// level's screen running and plays it to completion the way a child would.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/care/HairSpaScreen.h"
#include "tests/support/game_driver.h"

namespace care_players {

template <class Screen>
Screen* running(GameDriver& d) {
    engine::Scene* s = d.engine().scenes().running();
    if (!s) return nullptr;
    for (auto& c : s->children())
        if (auto* screen = dynamic_cast<Screen*>(c.get())) return screen;
    return nullptr;
}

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
