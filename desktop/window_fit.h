// Sizes for the desktop window: the default window and window points to
// drawable pixels (they differ on high-DPI screens).
#pragma once

#include "engine/scene/geometry.h"

namespace host {

// The design shape 640:1136 at its own size, or smaller to fit within 90 % of
// the display's usable area; whole pixels, at least 1 x 1.
engine::Size defaultWindowSize(engine::Size usableDisplay);

// The window's size in points: the size given on the command line, else the default.
engine::Size windowSizeFor(bool given, engine::Size requested, engine::Size usableDisplay);

// A point in window coordinates (origin top-left) to drawable pixels.
engine::Vec2 windowToDrawable(engine::Vec2 point, engine::Size window, engine::Size drawable);

}  // namespace host
