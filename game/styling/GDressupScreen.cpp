/*
 * Shows the groom and swaps his dress or turban as soon as an item is picked. init() builds the
 * figure before the emitter, because the emitter is added to the figure's layer. changeItems()
 * stores the pick in a global of Figures.cpp, swaps the sprite, fires the emitter at its position
 * and shows the popup once allDone() holds.
 */
#include "game/styling/GDressupScreen.h"

#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/kit/Sounds.h"
#include "game/styling/DressupPanels.h"

using namespace engine;

GDressupScreen::GDressupScreen() : CatalogueScreen(frameLayoutFor("GDressupScreen"), groomDressupPanel()) {}

RefPtr<Scene> GDressupScreen::createScene() { return makeScreenScene<GDressupScreen>(); }

bool GDressupScreen::init() {
    if (!initFrame()) return false;
    createCharacter();
    createPanel();  // the panels are drawn over the groom
    addMenu();
    itemEmitter = addParkedEmitter(figureLayer, "Tool_Completion.plist", 500, (designScaleX() + designScaleY()) / 2);
    addMore();
    addNext();
    addBanner();
    return true;
}

void GDressupScreen::createCharacter() {
    figureLayer = addChild(make<Layer>());
    figureLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    createGroom(figureLayer, layerSprites);
}

void GDressupScreen::changeItems(int n) {
    int c = currentCategory;
    // Also the range check: another category returns before layerSprites is indexed.
    if (c == 1) s_g_dress = n;
    else if (c == 2) s_g_safa = n;
    else return;
    markDone(c);
    layerSprites[c]->setPicture(groomItemPicture(c, n));
    // Emitter and sprite share figureLayer, so the position needs no conversion.
    itemEmitter->setPosition(layerSprites[c]->position());
    itemEmitter->reset();
    if (Engine::get().random().uniform(1, 2) == 1) Appri_Sound();
    playEffectOnce("Item_Catch_Done.mp3");
    if (allDone()) displayCompletePopup();
    setToucheOff(0.4f);
}
