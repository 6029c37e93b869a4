// The creation every screen shares: a new scene, a new zero-initialised screen,
// its creation step; a screen whose creation fails is released and the scene
// returned empty.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

template <class Screen>
engine::RefPtr<engine::Scene> makeScreenScene() {
    auto scene = engine::make<engine::Scene>();
    auto screen = engine::make<Screen>();
    if (screen->init()) scene->addChild(screen);
    return scene;
}
