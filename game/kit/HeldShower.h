// The shower the henna and haldi screens hand the finger: the shower head with
// its water falling from the rose.
#pragma once

#include "engine/scene/sprite.h"

// Adds the held shower to `screen`, the water running; placing and scaling it is the screen's.
engine::Sprite* addHeldShower(engine::Node& screen);
