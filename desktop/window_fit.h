// Sizes for the desktop window: the default window and window points to
// drawable pixels (they differ on high-DPI screens).
#pragma once

#include "engine/scene/geometry.h"

namespace host {

// The design shape 640:1136 at its own size, or smaller to fit within 90 % of
// the display's usable area; whole pixels, at least 1 x 1.
engine::Size defaultWindowSize(engine::Size usableDisplay);

// The design shape exactly (a whole eighth of 640 x 1136, at least one), so
// that the visible area is 640 x 1136 design units: the largest that fits
// within 90 % of the usable area, at most the design size.
engine::Size designShapeWindowSize(engine::Size usableDisplay);

// The window's size in points: the size given on the command line, else the
// default; `exactShape` (a script plays, its touches made on the design shape)
// takes designShapeWindowSize for the default.
engine::Size windowSizeFor(bool given, engine::Size requested, engine::Size usableDisplay, bool exactShape = false);

// A point in window coordinates (origin top-left) to drawable pixels.
engine::Vec2 windowToDrawable(engine::Vec2 point, engine::Size window, engine::Size drawable);

}  // namespace host
