// Where the wedding's pieces stand, in design points (times the design scale),
// shared by its creation and its rituals. What stands on the screen itself
// belongs to the play area and is offset with it.
#pragma once

#include "engine/scene/geometry.h"
#include "game/app/GameApp.h"

namespace wedding {

inline engine::Vec2 designPoint(float x, float y) { return designed({x, y}); }

// On the screen. The ritual-1 spots are the bride's hands, which stand in the
// play area with the rest of the couple.
inline engine::Vec2 ritualTwoSpot() { return playAreaPoint(330, 654); }
inline engine::Vec2 ritualOneSpotA() { return playAreaPoint(410, 703); }
inline engine::Vec2 ritualOneSpotB() { return playAreaPoint(234, 704); }

// In the panel layer: an item waits off to the right, is used in the middle
// and leaves to the left; the hints start just below the middle.
inline engine::Vec2 itemWaiting() { return designPoint(960, 100); }
inline engine::Vec2 panelMiddle() { return designPoint(320, 100); }
inline engine::Vec2 itemGone() { return designPoint(-320, 100); }
inline engine::Vec2 hintStart() { return designPoint(320, 80); }

}  // namespace wedding
