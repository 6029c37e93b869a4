/*
 * Shows the full-length bride and swaps one of her sprites as soon as an item is picked. init()
 * builds the bride before the emitter, which is added to her head layer. changeItems() writes the
 * pick through selections into the globals of Figures.cpp, so it outlives the screen, then changes
 * the sprite, fires the emitter and checks for completion.
 */
#include "game/styling/DressupScreen.h"

#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/kit/Sounds.h"
#include "game/styling/DressupPanels.h"

using namespace engine;

DressupScreen::DressupScreen() : CatalogueScreen(frameLayoutFor("DressupScreen"), brideDressupPanel()) {}

RefPtr<Scene> DressupScreen::createScene() { return makeScreenScene<DressupScreen>(); }

bool DressupScreen::init() {
    if (!initFrame()) return false;
    createPanel();  // the bride stands over the side panels
    createCharacter();
    addMenu();
    itemEmitter = addParkedEmitter(headLayer, "Tool_Completion.plist", 500, 3 * (designScaleX() + designScaleY()) / 2);
    addMore();
    addNext();
    addBanner();
    return true;
}

void DressupScreen::createCharacter() {
    selections = brideSelections();
    figureLayer = addChild(make<Layer>());
    figureLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    headLayer = createFullBride(figureLayer, layerSprites).head;
}

void DressupScreen::changeItems(int n) {
    int c = currentCategory;
    // Slot 0 of selections is null and 11 is the last slot.
    if (c < 1 || c > 11) return;
    *selections[c] = n;
    markDone(c);
    layerSprites[c]->setPicture(brideItemPicture(c, n));
    // The emitter lives in the head layer; the dress's own coordinates are used as they are.
    Vec2 at = layerSprites[c]->position();
    // These are head layer units, drawn at 0.29: 300 here is about 87 in the figure layer.
    if (c == 11) at.y -= 300;
    itemEmitter->setPosition(at);
    itemEmitter->reset();
    if (Engine::get().random().uniform(1, 2) == 1) Appri_Sound();
    playEffectOnce("Item_Catch_Done.mp3");
    if (allDone()) displayCompletePopup();
    setToucheOff(0.4f);
}
