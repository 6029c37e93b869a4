// The title screen: the bride, a bouncing title, Play, the sound switch, rate
// and privacy-policy buttons, the background music and a rate pop-up offered
// once per run. Play leads to the level map; the back key asks the host for its
// exit dialog.
#pragma once

#include "engine/input/listeners.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/kit/helper_class.h"

class Main_Scrren : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void touch_true();
    void first_effect();
    void Create_Rate_popup(float);
    void Go_Effect();

    helper_class* hintHelper = nullptr;
    engine::TouchesListener* touchListener = nullptr;
    engine::KeyListener* keyListener = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Layer* menuLayer = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* policyButton = nullptr;
    engine::Layer* ratePopup = nullptr;
    engine::Sprite* popupRateButton = nullptr;
    engine::Sprite* popupCloseButton = nullptr;
    bool touchLocked = false;
    bool goPending = false;

private:
    void onTouchBegan(engine::Vec2 p);
    bool ratePopupTouched(engine::Vec2 p);
    // Locks touches and unlocks them after `seconds`.
    void lockFor(float seconds);
    // 0.2 s down to 0.9 of the mean design scale and back.
    void pulse(engine::Node* node);
};
