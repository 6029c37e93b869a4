/*
 * Derives a single scale from the axis the policy fixes and applies it to both axes.
 */
#include "engine/platform/view.h"

namespace engine {

float View::pixelsPerUnit() const {
    if (design_.width <= 0 || design_.height <= 0) return 1;
    return policy_ == FitPolicy::FixedWidth ? window_.width / design_.width : window_.height / design_.height;
}

Size View::visibleSize() const {
    float s = pixelsPerUnit();
    if (s <= 0) return design_;
    if (policy_ == FitPolicy::FixedWidth) return {design_.width, window_.height / s};
    return {window_.width / s, design_.height};
}

Vec2 View::windowToDesign(Vec2 px) const {
    float s = pixelsPerUnit();
    if (s <= 0) s = 1;
    // Flips y, since design units grow upwards: at scale 2 in a 1000-pixel-high window, pixel y
    // 200 becomes 400.
    return {px.x / s, (window_.height - px.y) / s};
}

}  // namespace engine
