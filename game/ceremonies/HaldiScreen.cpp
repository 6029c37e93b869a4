// The haldi screen's creation, its touches in either phase, and leaving.
#include "game/ceremonies/HaldiScreen.h"

#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/kit/Sounds.h"

using namespace engine;

// Builds both phases of the screen at once and sends each touch to the phase now showing. The
// table scene is added after the ceremony's layers, so ending the preparation only means scaling
// its layer to 0, after which inPreparation turns false and touches reach the ceremony. Both
// phases share one held tool and one loop sound, and touch end and cancel alike go through
// putDown.
HaldiScreen::HaldiScreen() : LevelFrame(frameLayoutFor("HaldiScreen")) {}

RefPtr<Scene> HaldiScreen::createScene() { return makeScreenScene<HaldiScreen>(); }

bool HaldiScreen::init() {
    variant = haldiVariantFor(selectedMainLevel);
    shown = variant ? variant : &brideHaldi();

    if (!initFrame()) return false;
    hintHelper = addChild(make<helper_class>(), 199);
    hintHelper->setGlobalZ(5);
    hintHelper->Hint_main();
    createPlayArea();
    createPanel();
    createClock();
    // Must precede createHaldiPanel, which hangs its panel on preparationLayer.
    createHaldi();
    createHaldiPanel();
    addMenu();
    finaleEmitter = addFinaleEmitter();
    addMore();
    addNext();
    addBanner();
    return true;
}

bool HaldiScreen::inPreparation() const { return preparationLayer && preparationLayer->scaleX() > 0; }

int HaldiScreen::routeFor(int code) const {
    if (code == 2) return variant ? variant->nextRoute : -1;
    return LevelFrame::routeFor(code);
}

Vec2 HaldiScreen::inNode(const Node* node, Vec2 p) const { return node->toNodeSpace(toWorldSpace(p)); }

// ---- touches ----------------------------------------------------------------------

void HaldiScreen::onTouchBegan(Vec2 p) {
    if (inPreparation()) preparationTouchBegan(p);
    else ceremonyTouchBegan(p);
}

void HaldiScreen::onTouchMoved(Vec2 p) {
    if (inPreparation()) preparationTouchMoved(p);
    else ceremonyTouchMoved(p);
}

void HaldiScreen::onTouchEnded(Vec2) { putDown(); }

// A touch the system takes away lifts the tool like a finger would, so
// nothing stays held and no loop sound plays on.
void HaldiScreen::onTouchCancelled(Vec2) { putDown(); }

// ---- the held tool ----------------------------------------------------------------

void HaldiScreen::pickUp(Sprite* icon, Sprite* image, int tool, Vec2 at) {
    buttonClickAction(icon);
    held.pickUp(tool, image, icon, at);
}

void HaldiScreen::putDown() {
    if (held.held()) {
        constexpr float kGate = 0.3f;
        setToucheOff(kGate);
        held.putDown();
    }
    // Kept outside the check because a pour lets go of its ingredient before its loop has ended.
    // With no loop stored the call does nothing.
    stopLoopSound();
}

void HaldiScreen::stopLoopSound() {
    if (loopSound) stopEffect(loopSound);
    loopSound = 0;
}

// Takes showAfter + leaveAfter + 0.3 s in all: a poured ingredient (3.2 and 0.2) is gone at 3.7 s,
// just when the next one sets out.
void HaldiScreen::retireIcon(Sprite* icon, float showAfter, float leaveAfter) {
    icon->run(act::sequence(act::delay(showAfter), act::show(), act::delay(leaveAfter),
                            act::moveTo(0.3f, designed(kPanelExit))));
}
