// The two fixed lists of points on the bride's hair that the hair spa's tools
// must pass over, in the play layer's space.
#pragma once

#include <vector>

#include "engine/scene/geometry.h"

// Where the cream goes (30 points); also the list of the conditioner, its
// shower and the dryer.
std::vector<engine::Vec2> creamPoints();
// Where the foam rises (48 points); the list of the hand and the first shower.
std::vector<engine::Vec2> bubblePoints();
