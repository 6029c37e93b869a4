// The one diagnostic the game writes: widget handlers log BEGAN and ENDED.
#pragma once

#include "engine/ui/widget.h"

void logWidgetTouch(engine::TouchEvent type);
