// The level map: one icon per level on a paging widget; it opens on the last
// page and glides to the level played last. An icon opens its level through the
// loading screen; Home and the back key return to the home screen.
#pragma once

#include "engine/input/listeners.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/pager.h"

class LevelScreen : public engine::Layer {
public:
    static constexpr int kLevels = 14;

    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createLevels();
    // Touch callback of every icon and of Home: acts when the touch ends.
    void playGameAction(engine::Widget* sender, engine::TouchEvent type);
    // Tap feedback without sound: a 1.1x pulse, unless the node is busy.
    void buttonClickAction(engine::Node* node);
    // A chosen icon (its level number) or Home (-1).
    void playGame(int level);
    // Glides from the last page to the level played last.
    void startScroll(float);
    // Level number (1..14, -1 = home) to route code, through a 0.5 s fade to the
    // loading screen; any other number does nothing.
    void goToLevel(float);
    void setToucheOff(float delay);
    void setToucheOn(float);

    engine::TouchesListener* touchListener = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Pager* levelPager = nullptr;
    engine::ParticleEmitter* levelEmitter = nullptr;
    int selectedLevel = 0;
};
