// Easing curves: progress in, eased progress out. Each maps 0 to 0 and 1 to
// exactly 1; back easing overshoots in between.
#pragma once

namespace engine::ease {

// Falls like a dropped ball: three bounces of shrinking height before resting at 1.
double bounceOut(double t);
// Pulls back below 0 first and overshoots past 1 before settling.
double backInOut(double t);
// Slow start and end; `rate` is the power of the curve (2 = quadratic).
double inOut(double t, double rate);

}  // namespace engine::ease
