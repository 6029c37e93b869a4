// PLACEHOLDER for the home screen: a plain screen under the home screen's class
// name, so routes 0 and 1 lead somewhere. Delete this file (and its .cpp) when
// the real Main_Scrren arrives.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class Main_Scrren : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    bool init();
};
