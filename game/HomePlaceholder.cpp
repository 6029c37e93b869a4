// PLACEHOLDER home screen (see HomePlaceholder.h): its background and Play
// picture; a tap anywhere opens the level map through the loading screen and
// the back key asks the host for its exit dialog.
#include "game/HomePlaceholder.h"

#include "engine/platform/engine.h"
#include "engine/scene/sprite.h"
#include "game/GameApp.h"
#include "game/HelperClass.h"
#include "game/LoadingScreen.h"

using engine::Engine;
using engine::make;

engine::RefPtr<engine::Scene> Main_Scrren::createScene() {
    auto scene = make<engine::Scene>();
    auto layer = make<Main_Scrren>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool Main_Scrren::init() {
    setName("Main_Scrren");
    auto* touches = addListener(make<engine::TouchesListener>());
    touches->onEnded = [](const std::vector<engine::Touch>&) {
        Engine::get().scenes().replace(LoadingScreen::createScene(2), 0.5f);
    };
    auto* keys = addListener(make<engine::KeyListener>());
    keys->onReleased = [](int code) {
        if (code == engine::kKeyBack) HelperClass::showExitDialog();
    };
    Engine::get().input().setEnabled(true);

    addChild(make<engine::Sprite>("MN_BG.jpg"))->setPosition(viewPoint(320, 568));
    addChild(make<engine::Sprite>("MS_Play.png"))->setPosition(viewPoint(320, 400));
    return true;
}
