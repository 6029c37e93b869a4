// Where the wedding's pieces stand, in design points (times the design scale),
// shared by its creation and its rituals.
#pragma once

#include "engine/scene/geometry.h"
#include "game/app/GameApp.h"

namespace wedding {

inline engine::Vec2 designPoint(float x, float y) { return {x * designScaleX(), y * designScaleY()}; }

// On the screen. The ritual-1 spots follow the bride's hands up on long phones.
inline engine::Vec2 ritualTwoSpot() { return designPoint(330, 654); }
inline engine::Vec2 ritualOneSpotA() { return designPoint(410, 703 + 0.38f * GameLayerPositionY); }
inline engine::Vec2 ritualOneSpotB() { return designPoint(234, 704 + 0.38f * GameLayerPositionY); }

// In the panel layer: an item waits off to the right, is used in the middle
// and leaves to the left; the hints start just below the middle.
inline engine::Vec2 itemWaiting() { return designPoint(960, 100); }
inline engine::Vec2 panelMiddle() { return designPoint(320, 100); }
inline engine::Vec2 itemGone() { return designPoint(-320, 100); }
inline engine::Vec2 hintStart() { return designPoint(320, 80); }

}  // namespace wedding
