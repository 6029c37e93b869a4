#include "engine/actions/easing.h"

#include <cmath>

namespace engine::ease {

double bounceOut(double t) {
    // The last arc lands a rounding error short of 1; outside 0..1 (an outer
    // back easing) the curve has no meaning, so it holds its ends.
    if (t >= 1) return 1;
    if (t <= 0) return 0;
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

double backInOut(double t) {
    if (t == 1) return 1;
    constexpr double s = 1.70158 * 1.525;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

double inOut(double t, double rate) {
    if (t >= 1) return 1;
    if (t <= 0) return 0;  // pow of a negative base is not a number
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, rate);
    return 1.0 - 0.5 * std::pow(2 - t, rate);
}

}  // namespace engine::ease
