/*
 * Supplies the data for the foot decoration screen; the behaviour comes from DecorationScreen.
 * panel() adapts the drawer catalogue to three categories, and feet() lists the pictures on each
 * foot, the picture behind them, and the points for feet and bursts. The nail colour is category 2
 * here but 4 on the hand screen, which is why the picture functions translate the number.
 */
#include "game/styling/LDecorationScreen.h"

#include "game/app/ScreenScene.h"
#include "game/henna/HennaDesigns.h"

using namespace engine;

namespace {
// Category 2 is the nail colour, shown with the hand screen's nail pictures.
std::string button(int c) {
    return c == 2 ? "HDS_main_panel_4.png" : "LDS_panel_" + std::to_string(c) + "_1.png";
}
// thumb(2, 5) gives "HDS_panel_4_5.png", while thumb(3, 5) gives "LDS_panel_3_5.png".
std::string thumb(int c, int i) {
    return c == 2 ? "HDS_panel_4_" + std::to_string(i) + ".png"
                  : "LDS_panel_" + std::to_string(c) + "_" + std::to_string(i) + ".png";
}
std::string henna() { return "LMS_Red_" + std::to_string(l_mahendi) + ".png"; }

PanelSpec panel() {
    PanelSpec p = drawerPanelSpec();
    p.categories = 3;
    p.categoryList.size = {640, 260};
    p.categoryList.at.y = 125;
    p.categoryList.margin = 60;
    p.categoryList.padding = {30, 0, 30, 0};
    p.categoryPicture = button;
    p.itemList.size = {640, 220};
    p.itemList.at.y = 140;
    // The same category as nailCategory in feet(); renumbering it also touches button() and
    // thumb().
    p.itemListOtherCategory = 2;
    p.itemListOtherY = 130;
    p.itemList.padding = {10, 0, 10, 0};
    p.thumbnail = thumb;
    p.closePoint = {585, 270};
    p.categoryHomeY = 125;
    return p;
}

DecorationSpec feet() {
    DecorationSpec d;
    d.limbPicture = "LMS_Leg.png";
    d.backPicture = "LMS_Back.png";
    d.backPoint = {320, 960};
    d.hennaPicture = henna;
    // Tag 2 is the nail picture that takes the colour. The nail picture after it shares its point,
    // so the two must move together.
    d.parts = {
        {"LMS_Leg_Shadow.png", {}, -1, -1, 0, false, true},
        {"LMS_Nail_Down.png", {204.499f, 64.497f}, 0, 2, 0, true},
        {"LMS_Nail_UP.png", {204.499f, 64.497f}, 0, -1, 0, false},
        {"", {}, 0, -1, 0, false, true},
        {"LDS_item_1_1.png", {201.499f, 441.497f}, 0, 1, 0, false},
        {"LDS_item_3_1.png", {206.499f, 255.497f}, 0, 3, 0, false},
    };
    // Unlike the hands, the feet are not turned; they stand side by side at the same height, at x
    // 177 and 466.
    d.leftRotation = 0;
    d.rightRotation = 0;
    d.leftPoint = {177, 827};
    d.rightPoint = {466, 827};
    d.nailCategory = 2;
    d.itemPattern = "LDS_item_";
    // Indexed by category, so row 2 holds the two nail points and row 0 is filler.
    d.burstPoints = {{Vec2{}, Vec2{}},
                     {Vec2{233.999496f, 689.996887f}, Vec2{406.999084f, 689.996887f}},
                     {Vec2{239.999496f, 273.997772f}, Vec2{421.999054f, 283.997803f}},
                     {Vec2{244.999481f, 483.997314f}, Vec2{395.997314f, 483.997314f}}};
    return d;
}

const PanelSpec& panelSpec() {
    static const PanelSpec spec = panel();
    return spec;
}
const DecorationSpec& decorationSpec() {
    static const DecorationSpec spec = feet();
    return spec;
}
}  // namespace

LDecorationScreen::LDecorationScreen()
    : DecorationScreen(frameLayoutFor("LDecorationScreen"), panelSpec(), decorationSpec()) {}

RefPtr<Scene> LDecorationScreen::createScene() { return makeScreenScene<LDecorationScreen>(); }
