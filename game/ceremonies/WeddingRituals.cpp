// The wedding's six rituals: picking and dropping the held copies, the timed
// pictures, the setho rub and the mangalsutra close-up, and the end of each.
#include <algorithm>

#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/ceremonies/WeddingPoints.h"
#include "game/ceremonies/WeddingScreen.h"
#include "game/kit/HeldTool.h"

using namespace engine;
using wedding::designPoint;

namespace {
// Drives six rituals with currentRitual as the shared state: 0 when none is running, otherwise the
// number whose end tool_completed will handle. Rituals 1, 2 and 6 drag a held copy from the panel
// onto a hidden target, 3 and 4 show a picture for a fixed time, and 5 is rubbed until its target
// is opaque. All of them meet in tool_completed, which sends the used item away, calls for the
// next one and clears the state; ritual 6 also finishes the level.
constexpr float kHintSeconds = 1.0f;

// How each ritual ends: touches off, when its item leaves, when the next one comes.
struct RitualEnd {
    float touchesOff;
    float itemLeavesAfter;
    float nextAfter;
};
// Indexed by ritual number, so entry 0 only fills the gap, and the last nextAfter is not read. For
// ritual 5, in seconds: the close-up is gone at 0.7, the item leaves from 0.8 to 1.1, the next is
// called for 0.9 and touches return at 1.5.
constexpr RitualEnd kRitualEnds[7] = {
    {0, 0, 0}, {0.5f, 0.3f, 0.5f}, {0.5f, 0.3f, 0.5f}, {0.5f, 0.3f, 0.5f},
    {0.5f, 0.3f, 0.5f}, {1.5f, 0.8f, 0.9f}, {1.5f, 0.8f, 0},
};
}  // namespace

// ---- touches ------------------------------------------------------------------------

void WeddingScreen::onTouchBegan(Vec2 p) {
    // The setho rub works on moves alone, so a touch that lands there has nothing to pick up.
    if (sethoOpen()) return;
    if (mangalsutraOpen()) {
        // Ritual 6 takes two touches: the first opened the close-up, a later one picks the item up
        // here.
        if (!heldItem && currentRitual == 6 && touchesItem(6, p)) pickUp(6, p);
        return;
    }
    if (heldItem || currentRitual != 0) return;
    for (int k = 1; k <= 6; ++k) {
        if (!touchesItem(k, p)) continue;
        switch (k) {
        case 1:
        case 2:
            pickUp(k, p);
            currentRitual = k;
            break;
        case 3:
            setToucheOff(0);
            currentRitual = 3;
            createHastaMelapLayer();
            break;
        case 4:
            setToucheOff(0);
            currentRitual = 4;
            createMangalFerapLayer();
            break;
        case 5:
            setToucheOff(0);
            currentRitual = 5;
            displaySethoLayer();
            break;
        case 6:
            setToucheOff(0);
            currentRitual = 6;
            displayMangalsutraLayer();
            break;
        }
        return;
    }
}

void WeddingScreen::onTouchMoved(Vec2 p) {
    if (heldItem) heldItem->setPosition(inPanel(p));
    if (sethoOpen()) {
        // Full opacity ends the rub; without that test, moves made while the close-up shrinks
        // would set off the burst again.
        if (sethoTarget->boundingBox().contains(sethoLayer->toNodeSpace(toWorldSpace(p))) &&
            sethoTarget->opacity() < 255)
            sethoRubbed();
        return;
    }
    // A copy already gliding to its target is left alone, so one drag cannot be placed twice.
    if (!heldItem || heldItem->isRunningActions()) return;
    auto onto = [&](Sprite* target, Vec2 at) {
        // A visible target already has its piece, which is how the second copy of ritual 1 ends up
        // on the other spot.
        if (target->visible() || !target->boundingBox().contains(at)) return false;
        placeOn(target);
        return true;
    };
    if (mangalsutraOpen()) {
        if (currentRitual == 6) onto(mangalsutraTarget, mangalsutraLayer->toNodeSpace(toWorldSpace(p)));
        return;
    }
    if (currentRitual == 2) onto(ritualTwoSpot, p);
    if (currentRitual == 1 && !onto(ritualOneSpotA, p)) onto(ritualOneSpotB, p);
}

void WeddingScreen::onTouchEnded(Vec2) {
    if (sethoOpen() || !heldItem || currentRitual == 0) return;
    setToucheOff(0.3f);
    // sendBack reads heldItem and currentRitual, so it has to run before either is cleared.
    sendBack();
    heldItem = nullptr;
    // The close-up stays open, so ritual 6 stays current: its item can be
    // dragged again. Clearing it here would leave the level unfinishable.
    if (currentRitual != 6) currentRitual = 0;
}

// A touch the system takes away lets go of the held copy like a lifted finger,
// so no copy stays held with nothing to drop it.
void WeddingScreen::onTouchCancelled(Vec2 p) { onTouchEnded(p); }

Vec2 WeddingScreen::inPanel(Vec2 p) const { return panelLayer->toNodeSpace(toWorldSpace(p)); }

// A node's position is given in its parent's space, so the parent does the conversion; the node
// must have one.
Vec2 WeddingScreen::inHelper(const Node* n) const { return helper->toNodeSpace(n->parent()->toWorldSpace(n->position())); }

bool WeddingScreen::touchesItem(int k, Vec2 p) const {
    Sprite* item = panelItems[size_t(k)];
    return iconTakesTouch(*item, inPanel(p));
}

// The copy sits under the finger, in the panel layer wherever the play area lies.
void WeddingScreen::pickUp(int k, Vec2 p) {
    heldItem = heldCopies[size_t(k)];
    heldHome = panelItems[size_t(k)]->position();
    heldItem->setPosition(inPanel(p));
    heldItem->setVisible(true);
    // One above the global z of 4 to which displayMangalsutraLayer lifts the panel and its item.
    heldItem->setGlobalZ(5);
    helper->hide_hint();
}

void WeddingScreen::placeOn(Sprite* target) {
    setToucheOff(0);
    // The copy lives in the panel layer and the target does not, so the goal is carried over
    // through world space.
    Vec2 onto = panelLayer->toNodeSpace(target->parent()->toWorldSpace(target->position()));
    heldItem->run(act::sequence(act::moveTo(0.1f, onto), act::hide()));
    // The delay equals the copy's glide, so the target appears as the copy hides. tool_completed
    // then reads currentRitual and the target's visibility: the ritual number must last until
    // then, and the show must come before the call.
    target->run(act::sequence(act::delay(0.1f), act::show(), act::call([this, target] {
                                  helper->parti_main(inHelper(target), 0);
                                  tool_completed();
                              })));
}

void WeddingScreen::sendBack() {
    if (currentRitual != 1 && currentRitual != 2 && currentRitual != 6) return;
    heldItem->run(act::sequence(act::moveTo(0.3f, heldHome), act::hide()));
    panelItems[size_t(currentRitual)]->run(act::sequence(act::delay(0.3f), act::show()));
}

void WeddingScreen::sethoRubbed() {
    helper->hide_hint();
    // Each move adds a third: from 0 the opacity goes 85, 170, 255. The min matters because 200 +
    // 85 = 285 would wrap to 29 in uint8_t.
    sethoTarget->setOpacity(uint8_t(std::min(255, sethoTarget->opacity() + 85)));
    if (sethoTarget->opacity() < 255) return;
    helper->parti_main(inHelper(sethoTarget), 0);
    tool_completed();
}

// The end point must already be in the helper's space, as inHelper returns it; only the start is
// converted here.
void WeddingScreen::pointFromPanel(Vec2 to, float delay) {
    // From below the panel's middle wherever the play area lies.
    Vec2 from = helper->toNodeSpace(panelLayer->toWorldSpace(wedding::hintStart()));
    helper->one_way_hint(kHintSeconds, from.x, from.y, to.x, to.y, delay, 0);
}

// ---- the rituals' own scenes ----------------------------------------------------------

void WeddingScreen::createHastaMelapLayer() { createTimedPicture("WS_tool_use_3.png"); }

void WeddingScreen::createMangalFerapLayer() { createTimedPicture("WS_tool_use_4.png"); }

void WeddingScreen::createTimedPicture(const char* file) {
    auto* layer = addChild(make<Layer>());
    layer->setGlobalZ(3);
    // The dimmer and the picture draw with their layer, above the bride's hair
    // and jewellery (global z 2), which would otherwise show through.
    Sprite* picture = addCloseUp(layer, file);
    // Growing 0.2 s, standing 5 s and shrinking 0.2 s make up the 5.4 s after which the layer
    // completes the ritual, so the two sequences must be changed together.
    picture->run(act::sequence(act::scaleTo(0.2f, designScaleX(), designScaleY()), act::delay(5.0f),
                               act::scaleTo(0.2f, 0)));
    layer->run(act::sequence(act::delay(5.4f), act::call([this] {
                                 helper->parti_main(inHelper(ritualTwoSpot), 0);
                                 tool_completed();
                             }),
                             act::removeSelf()));
    restartPetals();
}

void WeddingScreen::displaySethoLayer() {
    currentRitual = 5;
    sethoLayer->setScale(1);
    sethoCloseUp->run(act::scaleTo(0.2f, designScaleX(), designScaleY()));
    // Over the close-up, wherever the play area lies.
    Vec2 from = helper->toNodeSpace(sethoLayer->toWorldSpace(designPoint(355, 680)));
    Vec2 to = helper->toNodeSpace(sethoLayer->toWorldSpace(designPoint(355, 620)));
    helper->one_way_hint(kHintSeconds, from.x, from.y, to.x, to.y, 0.2f, 0);
    // As long as the close-up takes to grow, so rubbing starts on the full-size picture.
    setToucheOff(0.2f);
}

void WeddingScreen::displayMangalsutraLayer() {
    currentRitual = 6;
    mangalsutraLayer->setScale(1);
    mangalsutraCloseUp->run(act::scaleTo(0.2f, designScaleX(), designScaleY()));
    pointFromPanel(inHelper(mangalsutraTarget), 0.3f);
    setToucheOff(0.2f);
    // The panel and the item show above the close-up's dimmer.
    panelLayer->setGlobalZ(4);
    panelSprite->setGlobalZ(4);
    panelItems[6]->setGlobalZ(4);
}

void WeddingScreen::restartPetals() {
    for (ParticleEmitter* petal : petals) {
        // stopPetals leaves the scale at 0, so it has to be put back before the petals can be seen
        // again.
        petal->setScale(1);
        petal->reset();
    }
}

void WeddingScreen::stopPetals() {
    for (ParticleEmitter* petal : petals) {
        petal->stop();
        petal->setScale(0);
    }
}

// ---- the end of a ritual ----------------------------------------------------------------

void WeddingScreen::tool_completed() {
    const int ritual = currentRitual;
    // Guards the table lookup and turns away a call that comes when no ritual is running.
    if (ritual < 1 || ritual > 6) return;
    const RitualEnd& end = kRitualEnds[ritual];
    setToucheOff(end.touchesOff);
    bool done = true;
    switch (ritual) {
    case 1:
        // One filled spot is not the end: the hint points to the empty one, the item stays in the
        // panel, and with currentRitual back at 0 it can be picked up again.
        done = ritualOneSpotA->visible() && ritualOneSpotB->visible();
        if (!done) pointFromPanel(inHelper(ritualOneSpotA->visible() ? ritualOneSpotB : ritualOneSpotA), 0.1f);
        break;
    case 2: done = ritualTwoSpot->visible(); break;
    case 3:
    case 4: stopPetals(); break;
    case 5:
        sethoMark->setVisible(true);
        closeCloseUp(sethoLayer, sethoCloseUp, sethoTarget);
        break;
    case 6:
        ritualSixMark->setVisible(true);
        closeCloseUp(mangalsutraLayer, mangalsutraCloseUp, mangalsutraTarget);
        break;
    }
    if (done) {
        panelItemLeaves(ritual, end.itemLeavesAfter);
        if (ritual < 6) showPanel(ritual + 1, end.nextAfter);
    }
    heldItem = nullptr;
    currentRitual = 0;
    if (ritual == 6) finishLevel();
}

void WeddingScreen::panelItemLeaves(int k, float wait) {
    panelItems[size_t(k)]->run(act::sequence(act::delay(wait), act::moveTo(0.3f, wedding::itemGone())));
}

void WeddingScreen::closeCloseUp(Layer* layer, Sprite* closeUp, Sprite* target) {
    for (Sprite* s : {closeUp, target}) s->run(act::sequence(act::delay(0.5f), act::scaleTo(0.2f, 0)));
    // The 0.7 s are the 0.5 s pause plus the 0.2 s shrink above; a shorter wait would cut the
    // shrinking off.
    layer->run(act::sequence(act::delay(0.7f), act::call([layer] { layer->setScale(0); })));
}

void WeddingScreen::finishLevel() {
    restartPetals();
    nextButton->setVisible(true);
    // The close-up is still shrinking at this point, so the buttons and the panel are lifted well
    // above the global z of 3 to 5 used during the rituals.
    for (Node* n : {static_cast<Node*>(nextButton), static_cast<Node*>(menuButton), static_cast<Node*>(moreButton),
                    static_cast<Node*>(panelLayer), static_cast<Node*>(panelSprite)})
        n->setGlobalZ(12);
    GameApp::levelComplete(layout().level);
    isCompleteShown = true;
}
