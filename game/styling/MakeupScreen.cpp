/*
 * Shows the close-up bride and applies a picked item in two steps. changeItems() stores the pick
 * at once and sends a copy of the picture from the side list towards the bride. When the jump
 * ends, changeItem() swaps the real sprite, fires the emitter, removes the copy and marks the
 * category done. The picks go through selections into the globals of Figures.cpp, from which later
 * figures are built.
 */
#include "game/styling/MakeupScreen.h"

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
std::string categoryButton(int c) { return "MUS_Main_panel_" + std::to_string(c) + ".png"; }
std::string thumbnail(int c, int i) { return "MUS_SP_" + std::to_string(c) + "_" + std::to_string(i) + ".png"; }

PanelSpec makeupPanel() {
    PanelSpec p;
    p.layout = PanelLayout::Side;
    // One fewer than on the bride's dress-up screen: the close-up has no dress, so
    // layerSprites[11] stays null.
    p.categories = 10;
    p.categoryPanel = {.picture = "MUS_Panel1.png", .point = {320, -20}};
    p.categoryList = {.direction = ListDirection::Horizontal, .size = {640, 230}, .at = {-1, 180}, .margin = 50,
                      .padding = {0, 0, 10, 10}, .cell = CellKind::ImageWidthFixed, .cellSize = 230};
    p.categoryPicture = categoryButton;
    p.itemPanel = {.picture = "MUS_Side_Panel.png", .point = {640, 568}, .anchor = {1, 0.5f}};
    p.itemList = {.direction = ListDirection::Vertical, .size = {150, 630}, .at = {112, 40}, .margin = 50,
                  .padding = {0, 0, 10, 0}, .cell = CellKind::FixedImageHeight, .cellSize = 150};
    p.thumbnail = thumbnail;
    p.badgeOnCell = true;
    p.badgeHeightFraction = 0.2f;
    p.categoryGateInScroll = 0.4f;
    return p;
}

const PanelSpec& panelSpec() {
    static const PanelSpec spec = makeupPanel();
    return spec;
}
}  // namespace

MakeupScreen::MakeupScreen() : CatalogueScreen(frameLayoutFor("MakeupScreen"), panelSpec()) {}

RefPtr<Scene> MakeupScreen::createScene() { return makeScreenScene<MakeupScreen>(); }

bool MakeupScreen::init() {
    if (!initFrame()) return false;
    createCharacter();
    createPanel();
    addMenu();
    itemEmitter = addParkedEmitter(this, "color_star_particle.plist", 500, (designScaleX() + designScaleY()) / 2);
    addMore();
    addNext();
    addBanner();
    return true;
}

void MakeupScreen::createCharacter() {
    selections = brideSelections();
    playLayer = addChild(make<Layer>());
    playLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    createCloseUpBride(playLayer, layerSprites);
}

void MakeupScreen::changeItems(int n) {
    int c = currentCategory;
    if (c < 1 || c > 10) return;
    *selections[c] = n;

    // From where the thumbnail sits in the side list right now.
    ScrollList* list = itemLists[c];
    // Item numbers start at 1 and the index at 0, so item 3 is index 2. A null cell adds 0 to the
    // height below.
    Node* cell = list->item(size_t(n - 1));
    // The panel is anchored at the middle of its right edge, so half a width left is its centre
    // and half a height down its bottom edge. A panel 200 wide at x 640 starts the copy at x 540.
    Vec2 start{itemPanelSprite->position().x - 0.5f * itemPanelSprite->contentSize().width,
               itemPanelSprite->position().y - 0.5f * itemPanelSprite->contentSize().height +
                   list->container()->position().y + (cell ? cell->position().y : 0) + 10};

    float s = c == 1 ? 0.2f : 0.5f;
    flyingCopy = playLayer->addChild(make<Sprite>(brideItemPicture(c, n)), 100);
    flyingCopy->setScale(s * designScaleX(), s * designScaleY());
    flyingCopy->setPosition(start);
    // Jump and growth run together for 0.3 seconds, then changeItem() runs. Only the item number
    // is captured; the category is read again on landing, so it has to stay the same until then.
    flyingCopy->run(act::sequence(
        act::spawn(act::jumpTo(0.3f, layerSprites[c]->position(), 100, 1), act::scaleTo(0.3f, designScaleX(), designScaleY())),
        act::call([this, n] { changeItem(n); })));
    setToucheOff(0.5f);
}

void MakeupScreen::changeItem(int n) {
    int c = currentCategory;
    if (c >= 1 && c <= 10) {
        layerSprites[c]->setPicture(brideItemPicture(c, n));
        // The emitter is the screen's, the layer the play layer's.
        itemEmitter->setPosition(toNodeSpace(playLayer->toWorldSpace(layerSprites[c]->position())));
        itemEmitter->reset();
    }
    if (Engine::get().random().uniform(1, 2) == 1) Appri_Sound();
    playEffectOnce("Item_Catch_Done.mp3");
    // Null when no copy is in flight; cleared after removal so that the old sprite is not touched
    // again.
    if (flyingCopy) {
        flyingCopy->removeFromParent(true);
        flyingCopy = nullptr;
    }
    if (c >= 1 && c <= 10) markDone(c);
    if (allDone()) displayCompletePopup();
}
