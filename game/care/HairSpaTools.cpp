/*
 * Holds the fixed table that drives the hair spa's tools: the screen builds icons, held pictures
 * and emitters from a row, the rubbing code reads the same row for reach, erasing and the finish,
 * and hairSpaTool() is the one way in.
 */
#include "game/care/HairSpaTools.h"

namespace {

// Fractions of a picture's width and height, so they don't depend on its size.
constexpr engine::Vec2 kCentre{0.5f, 0.5f}, kIconBase{0.5f, 0.35f}, kNozzle{0.75f, 0.9f};
constexpr engine::Vec2 kShowerSpray{0.54f, 0.96f}, kDryerAir{0.15f, 0.96f};

// icon, start, slot, anchor, opacity, hidden, held, held anchor, emitter, at, x scale, loop, reach, erases, done at, next list
const HairSpaTool kTools[] = {
    {"HSS_Panel_1.png", {170, 130}, {170, 130}, kCentre, 255, false, "HSS_tool_use_1.png", kCentre, nullptr, {}, 1,
     nullptr, {0, 60}, false, 0, true},
    {"HG_Hand.png", {170, 130}, {170, 130}, kCentre, 254, true, "HG_Hand.png", kCentre, nullptr, {}, 1, nullptr,
     {0, 0}, false, 0, true},
    {"HMS_Tool_3.png", {170, 130}, {470, 100}, kIconBase, 254, false, "HMS_Tool_3_1.png", kNozzle,
     "showerParticle.plist", kShowerSpray, 1, "Shower.mp3", {-100, 20}, false, 4, false},
    {"HSS_Panel_4.png", {170, 130}, {170, 130}, kCentre, 255, false, "HG_Hand.png", kCentre, nullptr, {}, 1, nullptr,
     {0, 0}, true, 2, false},
    {"HMS_Tool_3.png", {470, 100}, {470, 100}, kIconBase, 254, false, "HMS_Tool_3_1.png", kNozzle,
     "showerParticle.plist", kShowerSpray, 1, "Shower.mp3", {-120, 0}, true, 2, false},
    {"HSS_Panel_5.png", {320, 100}, {320, 100}, kIconBase, 254, false, "HSS_tool_use_5.png", kNozzle, "dryerAir.plist",
     kDryerAir, 0.5f, "Dryer.mp3", {-70, 80}, false, -1, false},
};

}  // namespace

// Tool 1 is row 0. A number outside 1..6, such as the 0 of an empty hand, gets tool 1's row
// instead of reading past the table.
const HairSpaTool& hairSpaTool(int tool) { return kTools[tool >= 1 && tool <= 6 ? tool - 1 : 0]; }
