/*
 * Builds a level screen's shared parts from its layout row and turns taps and the back key into a
 * change of screen. The ways out meet in nextCode: touchNext stores 2, onBackKey -1 and
 * uiButtonAction the button's tag, then goToLevel asks routeFor for the route and replaces the
 * scene. A touch that begins goes to the frame first and reaches the screen's own handler only if
 * the frame did not act. addNext leaves Next hidden until displayCompletePopup shows it. Locked
 * items take another path: requestRewardUnlock starts a poll that ends with or without
 * unlockOfferedItems.
 */
#include "game/kit/LevelFrame.h"

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "game/bridge/HelperClass.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
// The leading :: is needed: without it the name would find this one-argument helper, which hides
// the global function taking two floats.
Vec2 topRowPoint(Vec2 design) { return ::topRowPoint(design.x, design.y); }
}  // namespace


// Each coordinate is 9000 plus 0 to 999. The two draws are separate statements, so x takes its
// random number before y.
Vec2 parkingPoint() {
    auto& r = Engine::get().random();
    float x = 9000.0f + float(r.next32() % 1000);
    float y = 9000.0f + float(r.next32() % 1000);
    return {x, y};
}

LevelFrame::LevelFrame(const FrameLayout& layout) : layout_(layout) { setName(layout.screen); }

// ---- creation ------------------------------------------------------------------------

bool LevelFrame::initFrame() {
    addListeners();
    setColor({255, 255, 255});
    addBackground();
    return true;
}

void LevelFrame::addListeners() {
    auto touches = make<TouchesListener>();
    touches->onBegan = [this](const std::vector<Touch>& t) {
        if (t.empty()) return;
        // When several touches arrive together only the last one counts, here and in the three
        // handlers below.
        Vec2 p = toNodeSpace(t.back().location);
        if (!frameTouchBegan(p)) onTouchBegan(p);
    };
    touches->onMoved = [this](const std::vector<Touch>& t) {
        if (!t.empty()) onTouchMoved(toNodeSpace(t.back().location));
    };
    touches->onEnded = [this](const std::vector<Touch>& t) {
        if (!t.empty()) onTouchEnded(toNodeSpace(t.back().location));
    };
    touches->onCancelled = [this](const std::vector<Touch>& t) {
        if (!t.empty()) onTouchCancelled(toNodeSpace(t.back().location));
    };
    touchListener = addListener(touches);

    auto keys = make<KeyListener>();
    keys->onReleased = [this](int code) {
        if (code == kKeyBack) onBackKey();
    };
    keyListener = addListener(keys);
    // Undoes a setToucheOff(0) the previous screen left behind.
    Engine::get().input().setEnabled(true);
}

void LevelFrame::addBackground() {
    backgroundSprite = addChild(make<Sprite>(layout_.background));
    backgroundSprite->setScale(designScaleX(), designScaleY());
    backgroundSprite->setPosition(viewPoint(320, 568));
    if (layout_.backgroundOver) {
        backgroundOverSprite = addChild(make<Sprite>(layout_.backgroundOver));
        backgroundOverSprite->setScale(designScaleX(), designScaleY());
        backgroundOverSprite->setPosition(viewPoint(320, 568));
    }
}

void LevelFrame::addFrameButtons() {
    addMenu();
    addMore();
    addNext();
    addBanner();
}

void LevelFrame::addMenu() {
    // A row's 0 becomes 5 for Menu, while More and Next take it as 0; a row with 100 puts all
    // three at 100.
    menuButton = addChild(make<Button>("Menu.png", "", ""), layout_.buttonZ ? layout_.buttonZ : 5);
    float s = layout_.familyA ? 0.85f : 1.0f;
    menuButton->setScale(s * designScaleX(), s * designScaleY());
    menuButton->setPosition(topRowPoint(layout_.familyA ? Vec2{55, 1000} : Vec2{55, 980}));
    // uiButtonAction copies this tag into nextCode, and routeFor answers -1 with the row's menu
    // route.
    menuButton->setTag(-1);
    menuButton->setTouchHandler([this](Widget* w, TouchEvent t) { uiButtonAction(w, t); });
    menuButton->setGlobalZ(layout_.buttonGlobalZ);
}

void LevelFrame::addMore() {
    moreButton = addChild(make<Sprite>("mainscreen_More.png"), layout_.buttonZ);
    moreButton->setScale(designScaleX(), designScaleY());
    moreButton->setPosition(topRowPoint(layout_.more));
    moreButton->setGlobalZ(layout_.buttonGlobalZ);
}

void LevelFrame::addNext() {
    nextButton = addChild(make<Sprite>("Next.png"), layout_.buttonZ);
    if (layout_.familyA) nextButton->setScale(0.85f * designScaleX(), 0.85f * designScaleY());
    else nextButton->setScale(designScaleX(), designScaleY());
    // touchNext ignores an invisible button, so the level cannot be left this way before it is
    // complete.
    nextButton->setVisible(false);
    nextButton->setPosition(topRowPoint(layout_.next));
    nextButton->setGlobalZ(layout_.buttonGlobalZ);
    nextButton->stopAllActions();
    if (layout_.familyA) {
        nextButton->run(act::repeatForever(act::sequence(act::scaleTo(0.4f, 0.75f * designScaleX(), 0.75f * designScaleY()),
                                                         act::scaleTo(0.4f, 0.85f * designScaleX(), 0.85f * designScaleY()))));
    } else {
        nextButton->run(act::repeatForever(act::sequence(act::scaleTo(0.4f, 0.9f), act::scaleTo(0.4f, 1.0f))));
    }
}

void LevelFrame::addBanner() {
    bannerSprite = addChild(make<Sprite>("Ad_Size.png"), 10000);
    bannerSprite->setPosition(viewPoint(320, 1091));
    bannerSprite->setScale(designScaleX(), 1.1f * designScaleY());
    bannerSprite->setGlobalZ(layout_.bannerGlobalZ);
}

ParticleEmitter* LevelFrame::addParkedEmitter(Node* parent, const std::string& file, int z, float scale) {
    auto* e = parent->addChild(make<ParticleEmitter>(file), z);
    e->setPosition(parkingPoint());
    e->setScale(scale);
    e->stop();
    return e;
}

ParticleEmitter* LevelFrame::addFinaleEmitter() {
    auto* finale = addChild(make<ParticleEmitter>("full_clean.plist"));
    finale->setPosition(viewPoint(320, 568));
    finale->setScale(designScaleX(), designScaleY());
    finale->stop();
    return finale;
}

// ---- touches ---------------------------------------------------------------------------

bool LevelFrame::touchMore(Vec2 p) {
    // The null test serves screens that build only some of the frame's pieces and have no More
    // button.
    if (!moreButton || !moreButton->visible() || !moreButton->boundingBox().contains(p)) return false;
    playEffectOnce("tap_sound.mp3");
    float m = meanDesignScale();
    moreButton->run(act::sequence(act::scaleTo(0.2f, 0.9f * m), act::scaleTo(0.2f, 1.0f * m)));
    HelperClass::openMoreGames();
    return true;
}

bool LevelFrame::touchNext(Vec2 p) {
    if (!nextButton || !nextButton->visible() || !nextButton->boundingBox().contains(p)) return false;
    playEffectOnce("tap_sound.mp3");
    // The endless pulse has to stop first, or it and the tap animation would both drive the scale.
    nextButton->stopAllActions();
    nextButton->setScale(1.0f);
    if (layout_.familyA) {
        nextButton->run(act::sequence(act::scaleTo(0.2f, 0.75f * designScaleX(), 0.75f * designScaleY()),
                                      act::scaleTo(0.2f, 0.85f * designScaleX(), 0.85f * designScaleY())));
    } else {
        float m = meanDesignScale();
        nextButton->run(act::sequence(act::scaleTo(0.2f, 0.9f * m), act::scaleTo(0.2f, 1.0f * m)));
    }
    // The code must be set before goToLevel, which reads it to find the route.
    nextCode = 2;
    goToLevel(0);
    return true;
}

void LevelFrame::onBackKey() {
    nextCode = -1;
    goToLevel(0);
}

void LevelFrame::uiButtonAction(Widget* sender, TouchEvent type) {
    logWidgetTouch(type);
    // Acts on the release only; the other touch events are logged and change nothing.
    if (type != TouchEvent::ENDED) return;
    buttonClickAction(sender);
    nextCode = sender->tag();
    goToLevel(0);
}

// ---- shared operations -------------------------------------------------------------------

void LevelFrame::setToucheOff(float delay) {
    // A delay of 0 sets no timer of its own: input then stays off until something else turns it
    // on, at the latest the next level screen's addListeners. With a delay, the earlier timer is
    // dropped first, so the latest call decides when touches return.
    Engine::get().input().setEnabled(false);
    if (delay != 0) {
        unschedule("setToucheOn");
        scheduleOnce("setToucheOn", delay, [this] { setToucheOn(0); });
    }
}

void LevelFrame::setToucheOn(float) { Engine::get().input().setEnabled(true); }

void LevelFrame::buttonClickAction(Node* node) {
    // A node still moving is left alone: its scale read in the middle of an animation would become
    // the size it comes back to, and quick taps would change it for good.
    if (!node || node->isRunningActions()) return;
    playEffectOnce("tap_sound.mp3");
    float sx = node->scaleX(), sy = node->scaleY();
    node->run(act::sequence(act::scaleTo(0.2f, 1.1f * sx, 1.1f * sy), act::scaleTo(0.2f, sx, sy)));
}

void LevelFrame::buttonSelectAction(Node* node) {
    if (!node) return;
    float sx = node->scaleX(), sy = node->scaleY();
    node->run(act::repeatForever(act::sequence(act::scaleTo(0.6f, 0.9f * sx, 0.9f * sy), act::scaleTo(0.6f, sx, sy))));
}

void LevelFrame::Appri_Sound() {
    stopEffect(appriSoundId);
    // The mask gives 0 to 7: 0 plays appritation_1.mp3, 6 plays appritation_7.mp3 and 7 plays
    // nothing.
    uint32_t r = Engine::get().random().next32() & 7;
    // One draw in eight is silent, but the previous sound is cut all the same.
    if (r < 7) appriSoundId = playEffectOnce("appritation_" + std::to_string(r + 1) + ".mp3");
}

void LevelFrame::displayCompletePopup() {
    // Later calls return here, so the level is reported and the burst and its sound are started
    // once per screen.
    if (isCompleteShown) return;
    if (layout_.level > 0) GameApp::levelComplete(layout_.level);
    if (nextButton) nextButton->setVisible(true);
    auto* finale = addChild(make<ParticleEmitter>("full_clean.plist"), 101);
    // The centre of the play area, on every shape.
    finale->setPosition(playAreaPoint(320, 568));
    finale->setScale(designScaleX(), designScaleY());
    playEffectOnce("Partica_1.mp3");
    isCompleteShown = true;
}

void LevelFrame::requestRewardUnlock() {
    HelperClass::showRewardAd();
    // Dropping a poll still running keeps a second request from leaving two of them.
    unschedule("startRewardVideo");
    scheduleRepeat("startRewardVideo", 1.0f, [this](float dt) { startRewardVideo(dt); });
}

// Runs once a second until the bridge holds a result: 1 unlocks the items, 2 ends the wait without
// unlocking, and other values keep the poll going. The result is set back to -1 as it is taken, so
// the next request does not find an old answer.
void LevelFrame::startRewardVideo(float) {
    auto* bridge = HelperClass::getInstance();
    if (bridge->rewardResult == 1) {
        bridge->rewardResult = -1;
        unschedule("startRewardVideo");
        unlockOfferedItems();
    } else if (bridge->rewardResult == 2) {
        bridge->rewardResult = -1;
        unschedule("startRewardVideo");
    }
}

// For the level 9 row, code 2 gives route 17 and code -1 gives route 2. Screens whose row has no
// next route override this to choose their own.
int LevelFrame::routeFor(int code) const {
    if (code == 2) return layout_.nextRoute;
    if (code == -1) return layout_.menuRoute;
    return -1;
}

void LevelFrame::goToLevel(float) {
    int route = routeFor(nextCode);
    // A negative route means there is nowhere to go, and the current screen stays.
    if (route < 0) return;
    Engine::get().scenes().replace(LoadingScreen::createScene(route), 0.5f);
}
