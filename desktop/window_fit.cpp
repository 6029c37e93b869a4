/*
 * Picks the window's size from the display's usable area and scales window points to drawable
 * pixels; plain arithmetic with no state.
 */
#include "desktop/window_fit.h"

#include <algorithm>
#include <cmath>

namespace host {

engine::Size defaultWindowSize(engine::Size usable) {
    constexpr float kDesignW = 640, kDesignH = 1136, kMargin = 0.9f;
    float scale = 1;
    // An unknown area (zeros) keeps the full size. With 1280 x 720 usable, height decides: 648 /
    // 1136 gives 365 x 648.
    if (usable.width > 0 && usable.height > 0)
        scale = std::min({1.0f, usable.width * kMargin / kDesignW, usable.height * kMargin / kDesignH});
    return {std::max(1.0f, std::round(kDesignW * scale)), std::max(1.0f, std::round(kDesignH * scale))};
}

engine::Size designShapeWindowSize(engine::Size usable) {
    constexpr float kEighthW = 80, kEighthH = 142, kMargin = 0.9f;
    int eighths = 8;
    // The cast rounds down, so the window fits: 648 / 142 = 4.56 gives 4 eighths, 320 x 568.
    if (usable.width > 0 && usable.height > 0)
        eighths = std::clamp(int(std::min(usable.width * kMargin / kEighthW, usable.height * kMargin / kEighthH)), 1, 8);
    return {kEighthW * float(eighths), kEighthH * float(eighths)};
}

engine::Size windowSizeFor(bool given, engine::Size requested, engine::Size usable, bool exactShape) {
    if (given) return requested;
    return exactShape ? designShapeWindowSize(usable) : defaultWindowSize(usable);
}

engine::Vec2 windowToDrawable(engine::Vec2 p, engine::Size window, engine::Size drawable) {
    // A zero window side leaves that coordinate unscaled.
    float sx = window.width > 0 ? drawable.width / window.width : 1;
    float sy = window.height > 0 ? drawable.height / window.height : 1;
    return {p.x * sx, p.y * sy};
}

}  // namespace host
