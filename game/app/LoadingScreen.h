// The splash every change of scene passes through. A caller leaves its screen
// with
//
//   Engine::get().scenes().replace(LoadingScreen::createScene(code), 0.5f);
//
// and the loading screen, after its splash, builds the destination of the route
// code (setting selectedMainLevel1 / selectedMainLevel on the way). Route code 0
// is the launch: it starts the advertisement kit and caches the fire skeleton.
#pragma once

#include <map>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_renderer.h"

// The route code of the loading screen in progress; keeps its last value.
extern int sceneName;

// Skeleton renderers by file name, each held for the whole run. Holds one entry,
// "Fire.atlas", the wedding's fire.
extern std::map<std::string, engine::RefPtr<engine::SkeletonRenderer>> skeleRendererCache;

class LoadingScreen : public engine::Layer {
public:
    // Stores `code` in sceneName and returns a scene holding a new loading screen.
    static engine::RefPtr<engine::Scene> createScene(int code);
    bool init();

    void showAd();
    void appOpenAd();
    // Fills skeleRendererCache["Fire.atlas"] unless it holds a renderer already.
    void Load_Spine_Data();
    // Replaces the running scene, at once, by the destination of sceneName.
    void gotoHome();

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* textSprite = nullptr;
};
