/*
 * Builds the title screen, animates its parts in and answers touches by hit-testing sprites rather
 * than through widgets. A touch arrives at onTouchBegan, which lets an open rate pop-up take it
 * first, then drops it if touchLocked is set, then tries the buttons in turn. touchLocked is the
 * shared gate: init, lockFor and a tap on Play set it, and the scheduled touch_true clears it.
 * Play also sets goPending and schedules Go_Effect, which swaps in the level map.
 */
#include "game/menus/Main_Scrren.h"

#include "engine/actions/actions.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/bridge/HelperClass.h"
#include "game/kit/Sounds.h"
#include "game/menus/LevelScreen.h"

using namespace engine;

namespace {
constexpr int kRatePopupTag = 6470;

// Only scales: the layers it is used in already carry the play-area offset. At a scale of 0.5,
// (404, 358) becomes (202, 179).
Vec2 inLayer(float x, float y) { return {x * designScaleX(), y * designScaleY()}; }
}  // namespace

RefPtr<Scene> Main_Scrren::createScene() { return makeScreenScene<Main_Scrren>(); }

bool Main_Scrren::init() {
    setName("Main_Scrren");

    // 1. The hint helper (no hint is shown here).
    hintHelper = addChild(make<helper_class>(), 1010);
    hintHelper->Hint_main();

    // 2. Listeners.
    auto touches = make<TouchesListener>();
    touches->onBegan = [this](const std::vector<Touch>& t) {
        if (!t.empty()) onTouchBegan(toNodeSpace(t.front().location));
    };
    touchListener = addListener(touches);
    auto keys = make<KeyListener>();
    keys->onReleased = [](int code) {
        if (code == kKeyBack) HelperClass::showExitDialog();
    };
    keyListener = addListener(keys);
    Engine::get().input().setEnabled(true);

    // 3. Background, unscaled.
    backgroundSprite = addChild(make<Sprite>("MN_BG.jpg"));
    backgroundSprite->setPosition(viewPoint(320, 568));

    // 4. The bride.
    characterSprite = addChild(make<Sprite>("MS_Character.png"));
    characterSprite->setScale(designScaleX(), designScaleY());
    characterSprite->setPosition(viewPoint(320, 468));

    // 5. Falling flowers; the second with other petals.
    for (int i = 0; i < 2; ++i) {
        auto* flowers = addChild(make<ParticleEmitter>("FlowerFolling.plist"));
        flowers->setPosition(320 * designScaleX(), 1136 * designScaleY());
        if (i == 1) flowers->setPicture("pl2 3.png");
    }

    // 6. The title drops in and wobbles.
    titleSprite = addChild(make<Sprite>("MS_Title.png"));
    titleSprite->setScale(0);
    // Starts above the 1136-high design area, at scale 0, and falls to 879. The whole run lasts
    // 3.8 s: 1 s of waiting, 2 s of growing and falling together, then four turns of 0.2 s.
    titleSprite->setPosition(viewPoint(258, 1775));
    titleSprite->run(act::sequence(
        act::delay(1.0f),
        act::spawn(act::bounceOut(act::scaleTo(2.0f, designScaleX(), designScaleY())),
                   act::bounceOut(act::moveTo(2.0f, viewPoint(258, 879)))),
        act::rotateTo(0.2f, -10), act::rotateTo(0.2f, 0), act::rotateTo(0.2f, 10), act::rotateTo(0.2f, 0)));

    // 7. Play, in its own layer.
    menuLayer = addChild(make<Layer>());
    menuLayer->setPosition(GameLayerPositionX * designScaleX(), GameLayerPositionY * designScaleY());
    playButton = menuLayer->addChild(make<Sprite>("MS_Play.png"));
    playButton->setPosition(inLayer(404, 358));
    playButton->setScale(0);
    auto* ring = playButton->addChild(make<Sprite>("MS_Play1.png"));
    Size ps = playButton->contentSize();
    // Half the parent's content size is its centre in child coordinates. Being a child, the ring
    // also grows with the button from scale 0.
    ring->setPosition(ps.width / 2, ps.height / 2);
    ring->run(act::repeatForever(act::rotateBy(3.0f, 360)));
    playButton->run(act::sequence(act::delay(0.5f), act::backInOut(act::scaleTo(0.5f, 1.0f))));

    // 8. The sound switch slides in from the left.
    soundButton = addChild(make<Sprite>("mainscreen_Sound_On.png"));
    soundButton->setPosition(topRowPoint(-300, 720));
    soundButton->run(act::sequence(act::delay(0.75f), act::backInOut(act::moveTo(0.5f, topRowPoint(59, 720)))));

    // 9. Music and the switches.
    if (isMusicOn) {
        Engine::get().audio().playMusic("main_bg.mp3", true);
        GameApp::setMusicStatus(true);
        GameApp::setSoundStatus(true);
    } else {
        soundButton->setPicture("mainscreen_Sound_Off.png");
        GameApp::setMusicStatus(false);
        GameApp::setSoundStatus(false);
    }

    // 10. Rate.
    rateButton = addChild(make<Sprite>("MS_rate.png"));
    rateButton->setPosition(topRowPoint(-300, 600));
    rateButton->run(act::sequence(act::delay(1.0f), act::backInOut(act::moveTo(0.5f, topRowPoint(59, 600)))));

    // 11. Privacy policy.
    policyButton = addChild(make<Sprite>("MS_Policy.png"));
    policyButton->setScale(meanDesignScale());
    policyButton->setPosition(viewPoint(541, 38));

    // 12. Touches wait two seconds.
    touchLocked = true;
    // By 2 s Play (1.0 s), the sound switch (1.25 s) and rate (1.5 s) have finished arriving, so
    // their bounding boxes have settled when touches open, and the pulses of first_effect don't
    // compete with the entry actions.
    scheduleOnce("touch_true", 2.0f, [this] { touch_true(); });
    scheduleOnce("first_effect", 2.0f, [this] { first_effect(); });

    // 13. The rate pop-up, at most once per run.
    if (Engine::get().store().getInt("IS_Rate_Done") == 0 && isRateShow) {
        unschedule("Create_Rate_popup");
        scheduleOnce("Create_Rate_popup", 4.5f, [this] { Create_Rate_popup(0); });
        // Cleared when the pop-up is scheduled, not when it shows, so leaving within the 4.5 s
        // uses up the offer for this run.
        isRateShow = false;
    }

    // 14. Banner strip.
    auto* banner = addChild(make<Sprite>("Ad_Size.png"), 10000);
    banner->setPosition(viewPoint(320, 1091));
    banner->setScale(designScaleX(), 1.1f * designScaleY());
    return true;
}

void Main_Scrren::touch_true() { touchLocked = false; }

void Main_Scrren::first_effect() {
    float m = meanDesignScale();
    for (Sprite* b : {playButton, soundButton, rateButton}) {
        // The random wait keeps the three buttons from pulsing in step. If unit() gives 0.5, the
        // wait is 0.9 s and one round 3.9 s.
        float d = 0.8f + 0.2f * Engine::get().random().unit();
        b->run(act::repeatForever(act::sequence(act::delay(d), act::scaleTo(0.5f, 0.9f * m), act::scaleTo(0.5f, m),
                                                act::delay(2.0f))));
    }
}

void Main_Scrren::Create_Rate_popup(float) {
    ratePopup = addChild(make<Layer>(), 1001, kRatePopupTag);
    ratePopup->setPosition(GameLayerPositionX * designScaleX(), GameLayerPositionY * designScaleY());
    auto add = [this](const char* picture, float x, float y) {
        auto* s = ratePopup->addChild(make<Sprite>(picture));
        s->setScale(designScaleX(), designScaleY());
        s->setPosition(inLayer(x, y));
        return s;
    };
    add("BG_BLACK.png", 320, 568);
    add("MS_Rate_Text.png", 320, 568);
    popupRateButton = add("MS_Rate_btn.png", 320, 260);
    popupCloseButton = add("Close.png", 539, 740);
}

void Main_Scrren::Go_Effect() {
    if (goPending) Engine::get().scenes().replace(LevelScreen::createScene(), 0.5f);
}

void Main_Scrren::lockFor(float seconds) {
    touchLocked = true;
    scheduleOnce("touch_true", seconds, [this] { touch_true(); });
}

void Main_Scrren::pulse(Node* node) {
    // The end scale is fixed at m, not read from the node, so repeated taps don't add up: with m =
    // 0.8 it goes to 0.72 and back to 0.8.
    float m = meanDesignScale();
    node->run(act::sequence(act::scaleTo(0.2f, 0.9f * m), act::scaleTo(0.2f, m)));
}

bool Main_Scrren::ratePopupTouched(Vec2 p) {
    // Bounding boxes are in the parent's space, so the point goes from the screen through world
    // space into the pop-up's.
    Vec2 local = ratePopup->toNodeSpace(toWorldSpace(p));
    if (popupRateButton->boundingBox().contains(local) && !touchLocked) {
        playEffectOnce("tap_sound.mp3");
        pulse(popupRateButton);
        HelperClass::openRateLink();
        lockFor(0.2f);
        // Only the Rate branch sets this, and init offers the pop-up just while it is 0; after
        // Close it can come up again in a later run.
        Engine::get().store().setInt("IS_Rate_Done", 1);
        Engine::get().store().flush();
    } else if (popupCloseButton->boundingBox().contains(local) && !touchLocked) {
        playEffectOnce("tap_sound.mp3");
        pulse(popupCloseButton);
        lockFor(0.2f);
    } else {
        return true;
    }
    ratePopup->stopAllActions();
    ratePopup->removeFromParent();
    // The buttons went with their layer, so all three pointers are cleared; a null ratePopup lets
    // onTouchBegan reach the screen's buttons again.
    ratePopup = nullptr;
    popupRateButton = popupCloseButton = nullptr;
    return true;
}

void Main_Scrren::onTouchBegan(Vec2 p) {
    // While the pop-up shows, nothing else reacts.
    if (ratePopup) {
        ratePopupTouched(p);
        return;
    }
    if (touchLocked) return;
    // Play sits in menuLayer, so it is tested in that layer's space; the other buttons are
    // children of the screen and take p as it is.
    Vec2 inMenu = menuLayer->toNodeSpace(toWorldSpace(p));
    if (playButton->boundingBox().contains(inMenu)) {
        touchLocked = true;  // for good: the screen is leaving
        playEffectOnce("Partica_1.mp3");
        goPending = true;
        // Without this a pop-up due at 4.5 s could open during the 1 s wait before the scene
        // changes.
        unschedule("Create_Rate_popup");
        scheduleOnce("Go_Effect", 1.0f, [this] { Go_Effect(); });
        pulse(playButton);
        auto* flowers = menuLayer->addChild(make<ParticleEmitter>("Flower.plist"), 20);
        flowers->setPosition(playButton->position());
    } else if (soundButton->boundingBox().contains(p)) {
        playEffectOnce("tap_sound.mp3");
        lockFor(0.4f);
        pulse(soundButton);
        // Worked out once, before the status calls, so the picture and both settings get the same
        // value.
        bool on = !isMusicOn;
        soundButton->setPicture(on ? "mainscreen_Sound_On.png" : "mainscreen_Sound_Off.png");
        GameApp::setMusicStatus(on);
        GameApp::setSoundStatus(on);
    } else if (rateButton->boundingBox().contains(p)) {
        playEffectOnce("tap_sound.mp3");
        lockFor(0.4f);
        pulse(rateButton);
        HelperClass::openRateLink();
    } else if (policyButton->boundingBox().contains(p)) {
        playEffectOnce("tap_sound.mp3");
        lockFor(0.4f);
        pulse(policyButton);
        HelperClass::openPrivacyPolicy();
    }
}
