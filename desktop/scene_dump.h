// The scene tree as JSON, for scripts and tests to inspect what is on screen.
//
// A screen is recognised by name: a game screen calls setName("<ClassName>")
// on its layer, and that layer is the scene's first child layer. Its name is
// the "screen" of the scene (also used for the "scene" event).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"

namespace host {

// The class name of the screen a scene shows ("" when it has no named layer).
std::string screenClass(const engine::Scene* scene);

// One object per node, children in drawing order (local z, then order of adding).
// "draw" is the node's place in the scene's draw list (global z applied), absent
// for nodes that draw nothing.
nlohmann::ordered_json dumpScene(engine::Scene* scene);

}  // namespace host
