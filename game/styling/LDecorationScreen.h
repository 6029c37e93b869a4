// Level 8: both feet over the chosen henna; two kinds of pieces and the nail colour.
#pragma once

#include "engine/scene/scene.h"
#include "game/styling/DecorationScreen.h"

class LDecorationScreen : public DecorationScreen {
public:
    LDecorationScreen();
    static engine::RefPtr<engine::Scene> createScene();
};
