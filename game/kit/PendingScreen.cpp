// STAND-IN base, see PendingScreen.h.
#include "game/kit/PendingScreen.h"

#include "engine/platform/engine.h"
#include "game/app/LoadingScreen.h"

using engine::Engine;
using engine::make;

// Turns input back on in case the previous screen left it off, and returns true in every case, so
// makePendingScene adds the layer to its scene.
bool PendingScreen::init(const char* className) {
    setName(className);
    auto* keys = addListener(make<engine::KeyListener>());
    keys->onReleased = [](int code) {
        if (code == engine::kKeyBack) Engine::get().scenes().replace(LoadingScreen::createScene(2), 0.5f);
    };
    Engine::get().input().setEnabled(true);
    return true;
}
