// The wedding's creation: the couple before the fire, the hidden marks the
// rituals reveal, the panel and the two close-ups, the frame and the petals.
#include "game/ceremonies/WeddingScreen.h"

#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "game/app/ScreenScene.h"
#include "game/ceremonies/WeddingPoints.h"
#include "game/kit/Sounds.h"

using namespace engine;
using wedding::designPoint;

WeddingScreen::WeddingScreen() : LevelFrame(frameLayoutFor("WeddingScreen")) {}

RefPtr<Scene> WeddingScreen::createScene() { return makeScreenScene<WeddingScreen>(); }

bool WeddingScreen::init() {
    addListeners();
    setColor({255, 255, 255});

    helper = addChild(make<helper_class>(), 199);
    helper->setGlobalZ(5);
    helper->Hint_main();

    backgroundSprite = addChild(make<Sprite>(layout().background));
    backgroundSprite->setScale(designScaleX(), designScaleY());
    backgroundSprite->setPosition(viewPoint(320, 568));
    createCharacter();
    // The foreground stands in front of the couple.
    backgroundOverSprite = addChild(make<Sprite>(layout().backgroundOver));
    backgroundOverSprite->setScale(designScaleX(), designScaleY());
    backgroundOverSprite->setPosition(playAreaPoint(327, 354));
    createFire();

    createPanel();
    createSethoLayer();
    createMangalsutraLayer();

    addMenu();
    createPetals();
    addMore();
    addNext();
    addBanner();
    return true;
}

namespace {
Sprite* addHidden(Node* parent, const std::string& picture, Vec2 at) {
    auto* s = parent->addChild(make<Sprite>(picture));
    s->setScale(designScaleX(), designScaleY());
    s->setPosition(at);
    s->setVisible(false);
    return s;
}
}  // namespace

void WeddingScreen::createCharacter() {
    ritualTwoSpot = addHidden(this, "WS_tool_use_2.png", wedding::ritualTwoSpot());

    // The couple stands in the play area. Their layers are scaled, and so
    // stray from it on other shapes than the design's unless the drift is taken back.
    constexpr float kGroomScale = 0.61f, kBrideScale = 0.62f;
    groomLayer = addChild(make<Layer>());
    groomLayer->setPosition(playAreaPoint(89, 91) - scaledLayerDrift(kGroomScale));
    groomLayer->setScale(kGroomScale);
    createGroom(groomLayer, groomLayers);

    brideLayer = addChild(make<Layer>());
    brideLayer->setPosition(playAreaPoint(-80, 85) - scaledLayerDrift(kBrideScale));
    brideLayer->setScale(kBrideScale);
    headLayer = createFullBride(brideLayer, brideLayers).head;
    for (int c : {1, 7, 9, 10}) brideLayers[size_t(c)]->setGlobalZ(2);
    // The setho mark goes between the necklace and the hair: what was added
    // after the necklace moves one z up, and the mark joins at the necklace's z.
    bool afterNecklace = false;
    for (auto& child : headLayer->children()) {
        if (afterNecklace) child->setLocalZ(1);
        if (child.get() == brideLayers[8]) afterNecklace = true;
    }
    sethoMark = addHidden(headLayer, "WS_tool_use_5.png", designPoint(279.5f, 790));
    sethoMark->setScale(0.5f * designScaleX(), 0.8f * designScaleY());

    ritualOneSpotA = addHidden(this, "WS_tool_use_1.png", wedding::ritualOneSpotA());
    ritualOneSpotB = addHidden(this, "WS_tool_use_1.png", wedding::ritualOneSpotB());
    ritualSixMark = addHidden(this, "WS_tool_use_6_1.png", playAreaPoint(230, 745));
}

void WeddingScreen::createFire() {
    // A launch that cached no fire, or a damaged fire file, leaves the fire out.
    auto cached = skeleRendererCache.find("Fire.atlas");
    if (cached == skeleRendererCache.end() || !cached->second || !cached->second->data()) return;
    fire = addChild(cached->second->makeAnimation());
    fire->setScale(designScaleX(), designScaleY());
    fire->setPosition(playAreaPoint(341, 400));
    fire->setAnimation(1, "Idle", true);
}

void WeddingScreen::createPanel() {
    panelLayer = addChild(make<Layer>(), 100);
    panelLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    panelSprite = panelLayer->addChild(make<Sprite>("MUS_Panel1.png"));
    panelSprite->setScale(designScaleX(), designScaleY());
    panelSprite->setPosition(designPoint(320, 15));
    for (int k = 1; k <= 6; ++k) {
        panelItems[size_t(k)] = panelLayer->addChild(make<Sprite>("WS_Panel_" + std::to_string(k) + ".png"));
        panelItems[size_t(k)]->setScale(designScaleX(), designScaleY());
        panelItems[size_t(k)]->setPosition(wedding::itemWaiting());
    }
    for (int k : {1, 2, 6})
        heldCopies[size_t(k)] = addHidden(panelLayer, "WS_tool_use_" + std::to_string(k) + ".png", wedding::panelMiddle());
    showPanel(1, 0.5f);
}

Sprite* WeddingScreen::addCloseUp(Layer* layer, const std::string& picture) {
    // The close-ups are the play area's; the dimmer, at its centre, reaches past
    // the edges of every shape.
    layer->setPosition(GameLayerPositionX, GameLayerPositionY);
    auto* dimmer = layer->addChild(make<Sprite>("BG_BLACK.png"));
    dimmer->setPosition(designPoint(320, 568));
    dimmer->setScale(1.2f * designScaleX(), 1.2f * designScaleY());
    dimmer->setGlobalZ(3);
    auto* closeUp = layer->addChild(make<Sprite>(picture));
    closeUp->setPosition(designPoint(320, 618));
    closeUp->setScale(0);
    closeUp->setGlobalZ(3);
    return closeUp;
}

namespace {
Sprite* addTarget(Layer* layer, const char* picture, Vec2 at) {
    auto* target = layer->addChild(make<Sprite>(picture));
    target->setScale(designScaleX(), designScaleY());
    target->setPosition(at);
    target->setGlobalZ(3);
    return target;
}
}  // namespace

void WeddingScreen::createSethoLayer() {
    sethoLayer = addChild(make<Layer>());
    sethoLayer->setGlobalZ(3);
    sethoLayer->setScale(0);
    sethoCloseUp = addCloseUp(sethoLayer, "WS_tool_use_5_1.png");
    sethoTarget = addTarget(sethoLayer, "WS_tool_use_5.png", designPoint(321, 674));
    sethoTarget->setOpacity(0);
}

void WeddingScreen::createMangalsutraLayer() {
    mangalsutraLayer = addChild(make<Layer>());
    mangalsutraLayer->setGlobalZ(1);
    mangalsutraLayer->setScale(0);
    mangalsutraCloseUp = addCloseUp(mangalsutraLayer, "WS_tool_use_6_2.png");
    mangalsutraTarget = addTarget(mangalsutraLayer, "WS_tool_use_6.png", designPoint(319, 616));
    mangalsutraTarget->setVisible(false);
}

void WeddingScreen::createPetals() {
    for (int i = 1; i <= 5; ++i) {
        auto* petal = addChild(make<ParticleEmitter>("FlowerFolling.plist"), 500);
        petal->setPicture("pl2 " + std::to_string(i) + ".png");
        // From the top edge of the screen, whatever its shape.
        petal->setPosition(viewPoint(320, 1136));
        petal->setScale(meanDesignScale(), designScaleY());
        petal->setGlobalZ(5);
        petal->stop();
        petals[size_t(i - 1)] = petal;
    }
}

void WeddingScreen::showPanel(int k, float wait) {
    Sprite* item = panelItems[size_t(k)];
    item->run(act::sequence(act::delay(wait), act::call([] { playEffectOnce("Penal_1.mp3"); }),
                            act::moveTo(0.3f, wedding::panelMiddle())));
    if (k == 1) pointFromPanel(inHelper(ritualOneSpotA), wait + 0.4f);
    if (k == 2) pointFromPanel(inHelper(ritualTwoSpot), wait + 0.4f);
}
