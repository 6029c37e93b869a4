/*
 * Builds the level map and turns a tap into a change of scene. init sets up the listeners, the
 * pager from createLevels, the Home button and a stopped emitter. Icons and Home share one touch
 * handler, told apart by tag: 1 to 14 for levels, -1 for Home. On the end of a touch the tag goes
 * through playGame into selectedLevel, and goToLevel reads it from there, so selectedLevel has to
 * be set before that call. The back key also ends in goToLevel, with -1.
 */
#include "game/menus/LevelScreen.h"

#include <string>

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "engine/ui/image_widget.h"
#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "game/kit/LevelFrame.h"
#include "game/kit/Sounds.h"
#include "game/kit/WidgetLog.h"

using engine::Engine;
using engine::make;
using engine::TouchEvent;

engine::RefPtr<engine::Scene> LevelScreen::createScene() {
    auto scene = make<engine::Scene>();
    auto layer = make<LevelScreen>();
    // A failed init leaves the layer out, and the caller still gets a scene, only an empty one.
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LevelScreen::init() {
    setName("LevelScreen");
    // The map's own listener only converts the point; the widgets do the work.
    touchListener = addListener(make<engine::TouchesListener>());
    auto convert = [this](const std::vector<engine::Touch>& touches) {
        if (!touches.empty()) toNodeSpace(touches.front().location);
    };
    touchListener->onBegan = convert;
    touchListener->onMoved = convert;
    touchListener->onEnded = convert;
    auto* keys = addListener(make<engine::KeyListener>());
    keys->onReleased = [this](int code) {
        if (code != engine::kKeyBack) return;
        selectedLevel = -1;
        goToLevel(0);
    };
    // Input is switched engine-wide and setToucheOff can leave it off, so the screen turns it on
    // as it opens.
    Engine::get().input().setEnabled(true);
    setColor({255, 255, 255});

    backgroundSprite = addChild(make<engine::Sprite>("HMS_BG.jpg"));
    backgroundSprite->setScale(designScaleX(), designScaleY());
    backgroundSprite->setPosition(viewPoint(320, 568));

    createLevels();

    homeButton = addChild(make<engine::Button>("Home.png", "", ""), 5);
    homeButton->setScale(designScaleX(), designScaleY());
    homeButton->setPosition(viewPoint(55, 980) + engine::Vec2(0, buttonTopDistance));
    homeButton->setTag(-1);
    homeButton->setTouchHandler([this](engine::Widget* w, TouchEvent t) { playGameAction(w, t); });

    float meanScale = (designScaleX() + designScaleY()) / 2;
    levelEmitter = addChild(make<engine::ParticleEmitter>("sparkel3.plist"), 500);
    levelEmitter->setPosition(parkingPoint());
    levelEmitter->setScale(meanScale);
    levelEmitter->stop();

    auto* banner = addChild(make<engine::Sprite>("Ad_Size.png"), 10000);
    banner->setPosition(viewPoint(320, 1091));
    banner->setScale(designScaleX(), 1.1f * designScaleY());
    return true;
}

void LevelScreen::createLevels() {
    levelPager = addChild(make<engine::Pager>());
    levelPager->setTouchEnabled(true);
    levelPager->setBounceEnabled(false);
    levelPager->setContentSize({640, 876});
    levelPager->setClippingEnabled(true);
    levelPager->setAnchor({0.5f, 0.5f});
    levelPager->setPosition(viewPoint(320, 518));
    levelPager->setSwallowTouches(true);
    levelPager->setHighlighted(true);
    levelPager->setItemMargin(121);
    // Each side padding is half the margin between items: 60.5 + 60.5 = 121.
    levelPager->setLeftPadding(60.5f);
    levelPager->setRightPadding(60.5f);
    levelPager->removeAllPages();

    for (int level = 1; level <= kLevels; ++level) {
        auto icon = make<engine::ImageWidget>("LS_Level_icon_" + std::to_string(level) + ".png");
        icon->setPosition(icon->contentSize().width / 2, icon->contentSize().height / 2);
        icon->setTouchEnabled(true);
        icon->setTouchHandler([this](engine::Widget* w, TouchEvent t) { playGameAction(w, t); });
        icon->setTag(level);
        levelPager->addPage(icon);
    }

    unschedule("startScroll");
    scheduleOnce("startScroll", 0, [this] { startScroll(0); });
    // Pages count from 0, so this is page 13, level 14; it is the starting point of the glide that
    // startScroll makes.
    levelPager->jumpToPage(kLevels - 1);
}

void LevelScreen::playGameAction(engine::Widget* sender, TouchEvent type) {
    logWidgetTouch(type);
    if (type == TouchEvent::ENDED) {
        buttonClickAction(sender);
        playGame(sender->tag());
        playEffectOnce("tap_sound.mp3");
    }
}

void LevelScreen::buttonClickAction(engine::Node* node) {
    if (!node || node->isRunningActions()) return;
    // The resting scale is read before the pulse starts: 0.8 goes to 0.88 and back to 0.8. Without
    // the check for running actions a second tap could take a mid-pulse scale as the resting one
    // and leave the node too large.
    float sx = node->scaleX(), sy = node->scaleY();
    node->run(engine::act::sequence(engine::act::scaleTo(0.2f, 1.1f * sx, 1.1f * sy),
                                    engine::act::scaleTo(0.2f, sx, sy)));
}

void LevelScreen::playGame(int level) {
    if (level != -1) {
        // Only the icons of the pager can get here with another tag.
        if (engine::Node* icon = levelPager->page(size_t(level - 1))) {
            // x is in the pager's own space, the emitter in the screen's.
            float x = levelPager->container()->position().x + icon->position().x;
            // The point passes through world space from pager to screen. Only its x is taken; y is
            // the pager's own, as pager and emitter share a parent.
            levelEmitter->setPosition(toNodeSpace(levelPager->toWorldSpace({x, 0})).x, levelPager->position().y);
            levelEmitter->reset();
        }
        playEffectOnce("Partica_1.mp3");
    } else {
        playEffectOnce("tap_sound.mp3");
    }
    selectedLevel = level;
    goToLevel(0);
}

// selectedMainLevel1 counts from 1 and pages from 0: level 5 scrolls to page 4.
void LevelScreen::startScroll(float) { levelPager->scrollToPage(selectedMainLevel1 - 1, 1.0f); }

// The codes follow no formula, so a level added through kLevels also needs a case here; without
// one its icon pulses and sounds but opens nothing.
void LevelScreen::goToLevel(float) {
    int code;
    switch (selectedLevel) {
    case 1: code = 15; break;
    case 2: code = 16; break;
    case 3: code = 9; break;
    case 4: code = 10; break;
    case 5: code = 11; break;
    case 6: code = 13; break;
    case 7: code = 12; break;
    case 8: code = 14; break;
    case 9: code = 4; break;
    case 10: code = 17; break;
    case 11: code = 5; break;
    case 12: code = 6; break;
    case 13: code = 8; break;
    case 14: code = 7; break;
    case -1: code = 1; break;
    default: return;  // a stray tag cannot leave the map
    }
    Engine::get().scenes().replace(LoadingScreen::createScene(code), 0.5f);
}

// With a delay of 0 nothing is scheduled and input stays off until setToucheOn is called.
// Otherwise unschedule lets the newest delay win over a pending one.
void LevelScreen::setToucheOff(float delay) {
    Engine::get().input().setEnabled(false);
    if (delay != 0) {
        unschedule("setToucheOn");
        scheduleOnce("setToucheOn", delay, [this] { setToucheOn(0); });
    }
}

void LevelScreen::setToucheOn(float) { Engine::get().input().setEnabled(true); }
