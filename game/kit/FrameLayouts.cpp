// One row per level screen: level, background, button positions and routes.
#include <cstring>

#include "game/kit/LevelFrame.h"

namespace {
constexpr int kNone = -1;

// screen, level, background, over, family A, More, Next, Next route, Menu route, button z, button gz, banner gz
const FrameLayout kLayouts[] = {
    {"HairSpaScreen", 1, "Spa_BG_Main.jpg", "Back_BG.png", false, {55, 870}, {578, 980}, 16, 2, 100, 12, 0},
    {"spa_View", 2, "Spa_BG_Main.jpg", nullptr, false, {578, 980}, {578, 870}, 9, 2, 0, 0, 10000},
    // Haldi and henna pick their routes by variant (their screens override routeFor).
    {"HaldiScreen", 0, "HG_BG.jpg", nullptr, false, {578, 980}, {578, 870}, kNone, 2, 0, 0, 0},
    {"HMahendiSelectionScreen", 0, "HMS_BG.jpg", nullptr, false, {578, 980}, {578, 870}, kNone, 2, 0, 0, 0},
    {"HMahendiScreen", 0, "HDS_BG.jpg", nullptr, false, {578, 980}, {578, 870}, kNone, 2, 0, 0, 0},
    {"HDecorationScreen", 6, "HDS_BG.jpg", nullptr, false, {578, 980}, {578, 870}, 12, 2, 0, 0, 0},
    {"LDecorationScreen", 8, "LMS_BG.jpg", nullptr, false, {578, 980}, {578, 870}, 4, 2, 0, 0, 0},
    {"MakeupScreen", 9, "MUS_BG.jpg", nullptr, false, {55, 870}, {578, 980}, 17, 2, 0, 0, 0},
    {"KamerbandhScreen", 10, "KS_BG.jpg", nullptr, false, {578, 980}, {578, 870}, 5, 2, 0, 0, 0},
    {"DressupScreen", 11, "DUS_BG.jpg", nullptr, true, {57800, 980}, {578, 1000}, 6, 2, 0, 0, 0},
    {"GDressupScreen", 12, "DUS_BG.jpg", nullptr, true, {57800, 1000}, {578, 1000}, 8, 2, 0, 0, 0},
    {"Photo_Shoot", 13, "Photo_Shoot_Bg_1.jpg", nullptr, false, {578, 980}, {578, 870}, 7, 2, 0, 0, 0},
    {"WeddingScreen", 14, "WS_BG_1.jpg", "WS_BG_2.png", false, {55, 870}, {578, 980}, 2, 2, 100, 0, 10000},
};
}  // namespace

const FrameLayout& frameLayoutFor(const std::string& screen) {
    for (const auto& l : kLayouts)
        if (screen == l.screen) return l;
    return kLayouts[0];
}
