/*
 * Supplies the data for the hand decoration screen; the behaviour comes from DecorationScreen.
 * panel() adapts the drawer catalogue to four categories, and hands() lists the pictures on each
 * hand, where the hands stand and where the bursts appear. Both are built once, on first use, and
 * passed to the base constructor by reference.
 */
#include "game/styling/HDecorationScreen.h"

#include "game/app/ScreenScene.h"
#include "game/henna/HennaDesigns.h"

using namespace engine;

namespace {
std::string button(int c) { return "HDS_main_panel_" + std::to_string(c) + ".png"; }
std::string thumb(int c, int i) { return "HDS_panel_" + std::to_string(c) + "_" + std::to_string(i) + ".png"; }
// The spec stores this function, not its result, so h_mahendi is read at each call although the
// spec is built only once.
std::string henna() { return "HMS_Red_" + std::to_string(h_mahendi) + ".png"; }

PanelSpec panel() {
    PanelSpec p = drawerPanelSpec();
    p.categories = 4;
    p.categoryList.size = {640, 260};
    p.categoryList.at.y = 140;
    p.categoryList.margin = 30;
    p.categoryList.padding = {10, 0, 10, 0};
    p.categoryPicture = button;
    p.itemList.size = {640, 220};
    p.itemList.at.y = 160;
    p.itemListOtherCategory = 4;
    p.itemListOtherY = 130;
    p.itemList.padding = {10, 0, 10, 0};
    p.thumbnail = thumb;
    p.closePoint = {585, 270};
    p.categoryHomeY = 140;
    return p;
}

DecorationSpec hands() {
    DecorationSpec d;
    d.limbPicture = "HMS_Hand.png";
    d.backPicture = nullptr;
    d.hennaPicture = henna;
    // Fields follow LimbPart: picture, point, z, tag, rotation, nailColour, centred. Tags 1 to 4
    // are category numbers, 4 being nailCategory below; -1 belongs to no category.
    d.parts = {
        {"HMS_Hand_Shadow.png", {}, -1, -1, 0, false, true},
        {"HMS_Nail_White_Part.png", {219.499f, 154.998f}, 0, 4, 0, true},
        {"HMS_Nail_Tranceparent_Up.png", {219.499f, 154.998f}, 0, -1, 0, false},
        {"", {}, 0, -1, 0, false, true},
        {"HDS_item_3_1.png", {-46.5f, 588.997f}, 0, 3, 95, false},
        {"HDS_item_2_1.png", {158.499f, 383.997f}, 0, 2, 95, false},
        {"HDS_item_1_1.png", {153.499f, 709.996f}, 0, 1, 95, false},
    };
    d.leftRotation = -90;
    d.rightRotation = 90;
    d.leftPoint = {91, 768};
    d.rightPoint = {549, 468};
    d.nailCategory = 4;
    d.itemPattern = "HDS_item_";
    // One pair per category, with an unused pair first so that category 1 is index 1; a fifth
    // category would need a sixth row.
    d.burstPoints = {{Vec2{}, Vec2{}},
                     {Vec2{76.999886f, 765.996704f}, Vec2{576.998718f, 451.997437f}},
                     {Vec2{330.999268f, 769.996765f}, Vec2{313.999298f, 472.997375f}},
                     {Vec2{72.999886f, 501.997284f}, Vec2{568.998718f, 219.99794f}},
                     {Vec2{602.998596f, 781.996643f}, Vec2{41.999977f, 477.997375f}}};
    return d;
}

const PanelSpec& panelSpec() {
    static const PanelSpec spec = panel();
    return spec;
}
const DecorationSpec& decorationSpec() {
    // DecorationScreen keeps only a reference to this, so it has to outlive the screen.
    static const DecorationSpec spec = hands();
    return spec;
}
}  // namespace

HDecorationScreen::HDecorationScreen()
    : DecorationScreen(frameLayoutFor("HDecorationScreen"), panelSpec(), decorationSpec()) {}

RefPtr<Scene> HDecorationScreen::createScene() { return makeScreenScene<HDecorationScreen>(); }
