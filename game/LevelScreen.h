// The level map: one icon per level on a paging widget; it opens on the last
// page and glides to the level played last. An icon opens its level through the
// loading screen; Home and the back key return to the home screen.
#pragma once

#include "engine/input/listeners.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class LevelScreen : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    // Level number (1..14, -1 = home) to route code, through a 0.5 s fade to the
    // loading screen; any other number does nothing.
    void goToLevel(float);

    engine::TouchesListener* touchListener = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    int selectedLevel = 0;
};
