// The points the henna tools must pass over on the hands and on the feet, in
// design points of the play layer (the same for every design).
#pragma once

#include <vector>

#include "engine/scene/geometry.h"

const std::vector<engine::Vec2>& handPathPoints();  // 62 points
const std::vector<engine::Vec2>& footPathPoints();  // 49 points
