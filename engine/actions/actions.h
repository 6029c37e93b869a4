// Builders for every action a node can run. All return an owning ActionPtr:
//
//   node->run(act::sequence(act::delay(0.5f), act::moveTo(1.0f, {320, 568}),
//                           act::call([] { ... })));
//
// A timed action of duration d started at time T ends on the first frame at or
// after T + d, exactly at its end value. A sequence hands left-over time to its
// next step; instant steps run as soon as the sequence reaches them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/scene/geometry.h"

namespace engine::act {

ActionPtr moveTo(float seconds, Vec2 to);
ActionPtr moveBy(float seconds, Vec2 by);
ActionPtr scaleTo(float seconds, float s);
ActionPtr scaleTo(float seconds, float sx, float sy);
ActionPtr scaleBy(float seconds, float s);
ActionPtr scaleBy(float seconds, float sx, float sy);
// Takes the short way round (at most 180 degrees either way) from the current
// rotation taken modulo 360, and ends exactly at `degrees`.
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr rotateBy(float seconds, float degrees);
ActionPtr fadeIn(float seconds);   // to 255
ActionPtr fadeOut(float seconds);  // to 0
ActionPtr fadeTo(float seconds, uint8_t opacity);
// Arcs `jumps` times of the given height and lands on `to`.
ActionPtr jumpTo(float seconds, Vec2 to, float height, int jumps);
ActionPtr jumpBy(float seconds, Vec2 by, float height, int jumps);
ActionPtr tintTo(float seconds, Color3 color);
ActionPtr delay(float seconds);

// Instant actions.
ActionPtr show();
ActionPtr hide();
ActionPtr call(std::function<void()> fn);
ActionPtr place(Vec2 at);
// Removes the target from its parent (with clean-up); safe inside a sequence.
ActionPtr removeSelf();

// Composition.
ActionPtr sequence(std::vector<ActionPtr> steps);
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
ActionPtr spawn(std::vector<ActionPtr> together);
template <class... A>
ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}
// Each run restarts the body, which reads the target's state afresh.
ActionPtr repeat(ActionPtr action, uint32_t times);
// A body that takes no time runs once per frame.
ActionPtr repeatForever(ActionPtr action);

// Easing wrappers (curves in easing.h). Only finite actions can be eased; an
// endless one is returned unchanged.
ActionPtr bounceOut(ActionPtr action);
ActionPtr backInOut(ActionPtr action);
ActionPtr easeInOut(ActionPtr action, float rate);

// Frame animation: shows each picture for `secondsPerFrame` on a sprite target;
// with `restoreOriginal` the sprite gets back the picture it had before.
ActionPtr animate(std::vector<std::string> pictures, float secondsPerFrame, bool restoreOriginal = false);

}  // namespace engine::act
