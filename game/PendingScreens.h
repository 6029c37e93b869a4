// STAND-INS for the level screens still to be written: each is an empty screen
// under the real class name, so routing can be exercised now. Replace them one
// by one: when a real screen lands, delete its stand-in here and include the
// real header in LoadingScreen.cpp.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

// An empty screen whose back key returns to the level map.
class PendingScreen : public engine::Layer {
public:
    bool init(const char* className);
};

#define MARIGOLD_PENDING_SCREEN(Name)                         \
    class Name : public PendingScreen {                       \
    public:                                                   \
        static engine::RefPtr<engine::Scene> createScene();   \
    };

MARIGOLD_PENDING_SCREEN(WeddingScreen)
MARIGOLD_PENDING_SCREEN(Photo_Shoot)
MARIGOLD_PENDING_SCREEN(HaldiScreen)
MARIGOLD_PENDING_SCREEN(HMahendiSelectionScreen)
MARIGOLD_PENDING_SCREEN(HairSpaScreen)
MARIGOLD_PENDING_SCREEN(spa_View)

#undef MARIGOLD_PENDING_SCREEN
