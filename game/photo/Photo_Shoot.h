// STAND-IN until the real screen lands (see kit/PendingScreen.h).
#pragma once

#include "game/kit/PendingScreen.h"

class Photo_Shoot : public PendingScreen {
public:
    static engine::RefPtr<engine::Scene> createScene();
};
