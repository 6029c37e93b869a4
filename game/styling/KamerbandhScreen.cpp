/*
 * Shows a waist belt made of three pieces, one above the other, and swaps the picture of one when
 * an item is picked. init() builds the stage before the emitter, since the emitter is added to the
 * stage layer. changeItems() uses the current category to find the piece and its picture, fires
 * the emitter there, marks the category done and checks for completion.
 */
#include "game/styling/KamerbandhScreen.h"

#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
std::string piecePicture(int c, int n) { return "KS_item_" + std::to_string(c) + "_" + std::to_string(n) + ".png"; }
// The button is the thumbnail of item 1: button(2) equals thumb(2, 1), "KS_thumb_2_1.png".
std::string button(int c) { return "KS_thumb_" + std::to_string(c) + "_1.png"; }
std::string thumb(int c, int i) { return "KS_thumb_" + std::to_string(c) + "_" + std::to_string(i) + ".png"; }

PanelSpec panel() {
    PanelSpec p = drawerPanelSpec();
    // The loop in createStage() and the check in changeItems() count to the same 3.
    p.categories = 3;
    p.categoryList.size = {640, 160};
    p.categoryList.at.y = 160;
    p.categoryList.margin = 20;
    p.categoryList.padding = {10, 0, 10, 10};
    p.categoryPicture = button;
    p.categoryList.cell = CellKind::ImageWidthFixed;
    p.categoryList.cellSize = 160;
    p.tickOnCell = true;
    p.itemList.size = {640, 160};
    p.itemList.at.y = 150;
    p.itemList.padding = {5, 0, 5, 10};
    p.thumbnail = thumb;
    p.closePoint = {585, 200};
    // Repeats categoryList.at.y; move the two together.
    p.categoryHomeY = 160;
    return p;
}

const PanelSpec& panelSpec() {
    static const PanelSpec spec = panel();
    return spec;
}
}  // namespace

KamerbandhScreen::KamerbandhScreen() : CatalogueScreen(frameLayoutFor("KamerbandhScreen"), panelSpec()) {}

RefPtr<Scene> KamerbandhScreen::createScene() { return makeScreenScene<KamerbandhScreen>(); }

bool KamerbandhScreen::init() {
    if (!initFrame()) return false;
    createStage();
    createPanel();
    addMenu();
    itemEmitter = addParkedEmitter(stageLayer, "color_star_particle.plist", 500, (designScaleX() + designScaleY()) / 2);
    addMore();
    addNext();
    addBanner();
    return true;
}

void KamerbandhScreen::createStage() {
    stageLayer = addChild(make<Layer>());
    stageLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    piecePositions = {Vec2{}, Vec2{326.999298f, 446.997437f}, Vec2{321.999298f, 567.997192f},
                      Vec2{320.999268f, 664.996948f}};
    for (int c = 1; c <= 3; ++c) {
        // Each piece starts with design 1. The pick is kept only as the sprite's picture, so a new
        // screen starts from design 1 again.
        pieces[c] = stageLayer->addChild(make<Sprite>(piecePicture(c, 1)));
        pieces[c]->setScale(designScaleX(), designScaleY());
        // Design units become layer units here: with a designScaleX() of 2, x 327 becomes 654.
        pieces[c]->setPosition(piecePositions[c].x * designScaleX(), piecePositions[c].y * designScaleY());
    }
}

void KamerbandhScreen::changeItems(int n) {
    int c = currentCategory;
    // pieces[0] stays null and index 3 is the last.
    if (c < 1 || c > 3) return;
    if (Engine::get().random().uniform(1, 2) == 1) Appri_Sound();
    markDone(c);
    pieces[c]->setPicture(piecePicture(c, n));
    itemEmitter->setPosition(pieces[c]->position());
    itemEmitter->reset();
    playEffectOnce("Item_Catch_Done.mp3");
    if (allDone()) displayCompletePopup();
}
