// STAND-IN base for the level screens still to be written: an empty screen under
// the real class name, so routing can be exercised now. When a real screen
// lands, it replaces its own pair of files; when none is left, this goes.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/ref.h"

// An empty screen whose back key returns to the level map.
class PendingScreen : public engine::Layer {
public:
    bool init(const char* className);
};

// A new scene holding a stand-in named after its class.
template <class Screen>
engine::RefPtr<engine::Scene> makePendingScene(const char* className) {
    auto scene = engine::make<engine::Scene>();
    auto layer = engine::make<Screen>();
    if (layer->init(className)) scene->addChild(layer);
    return scene;
}
