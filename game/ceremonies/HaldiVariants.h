// The two haldi ceremonies, the bride's (level 3) and the groom's (level 4):
// who stands there, where, the points the paste must cover, and where Next goes.
#pragma once

#include <vector>

#include "engine/scene/geometry.h"

struct HaldiVariant {
    int level;              // selectedMainLevel, and the level reported when done
    const char* character;  // the figure without paste
    const char* haldi;      // the paste over it, the figure's child with tag 1
    engine::Vec2 position;  // of the figure in the play layer (design points)
    std::vector<engine::Vec2> pathPoints;  // design points, over the figure
    int nextRoute;          // Next's route code
};

// The row of `level` (3 or 4), or null for any other level.
const HaldiVariant* haldiVariantFor(int level);
// The bride's row, which a screen built on any other level shows.
const HaldiVariant& brideHaldi();
