// STAND-INS, see PendingScreens.h.
#include "game/PendingScreens.h"

#include "engine/platform/engine.h"
#include "game/LoadingScreen.h"

using engine::Engine;
using engine::make;

// Always succeeds, so the scenes made below always receive their screen. The name passed in
// becomes the node's name.
bool PendingScreen::init(const char* className) {
    setName(className);
    auto* keys = addListener(make<engine::KeyListener>());
    keys->onReleased = [](int code) {
        // Route code 2 leads to the level map.
        if (code == engine::kKeyBack) Engine::get().scenes().replace(LoadingScreen::createScene(2), 0.5f);
    };
    Engine::get().input().setEnabled(true);
    return true;
}

// Defines createScene for one class declared in the header. The header undefines its own macro of
// this name, which leaves the name free here. #Name turns the class name into the string given to
// init.
#define MARIGOLD_PENDING_SCREEN(Name)                      \
    engine::RefPtr<engine::Scene> Name::createScene() {    \
        auto scene = make<engine::Scene>();                \
        auto layer = make<Name>();                         \
        if (layer->init(#Name)) scene->addChild(layer);    \
        return scene;                                      \
    }

MARIGOLD_PENDING_SCREEN(WeddingScreen)
MARIGOLD_PENDING_SCREEN(Photo_Shoot)
MARIGOLD_PENDING_SCREEN(HaldiScreen)
MARIGOLD_PENDING_SCREEN(HMahendiSelectionScreen)
MARIGOLD_PENDING_SCREEN(HairSpaScreen)
MARIGOLD_PENDING_SCREEN(spa_View)
