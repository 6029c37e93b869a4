// Level 6: both hands over the chosen henna; three kinds of pieces and the nail colour.
#pragma once

#include "engine/scene/scene.h"
#include "game/styling/DecorationScreen.h"

class HDecorationScreen : public DecorationScreen {
public:
    HDecorationScreen();
    static engine::RefPtr<engine::Scene> createScene();
};
