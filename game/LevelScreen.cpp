/*
 * Builds the map screen and turns a chosen level number into a route code for the loading screen.
 * The choice travels through selectedLevel: whoever leaves the map sets it first and then calls
 * goToLevel, which reads it and starts the fade.
 */
#include "game/LevelScreen.h"

#include "engine/platform/engine.h"
#include "game/GameApp.h"
#include "game/LoadingScreen.h"

using engine::Engine;
using engine::make;

engine::RefPtr<engine::Scene> LevelScreen::createScene() {
    auto scene = make<engine::Scene>();
    auto layer = make<LevelScreen>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LevelScreen::init() {
    setName("LevelScreen");
    touchListener = addListener(make<engine::TouchesListener>());
    auto* keys = addListener(make<engine::KeyListener>());
    keys->onReleased = [this](int code) {
        if (code != engine::kKeyBack) return;
        // Must come before the call, since goToLevel takes its target from this field and not from
        // its argument.
        selectedLevel = -1;
        goToLevel(0);
    };
    Engine::get().input().setEnabled(true);

    backgroundSprite = addChild(make<engine::Sprite>("HMS_BG.jpg"));
    backgroundSprite->setScale(designScaleX(), designScaleY());
    backgroundSprite->setPosition(viewPoint(320, 568));
    return true;
}

// The argument is ignored. Codes do not follow level order: level 3 gives code 9, which the
// loading screen maps back to level 3, so both tables must change together.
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
