// Bounds on every number the host reads from its command line and scripts, so
// a slip of the keyboard cannot hang a run, exhaust memory or overflow a clock.
#pragma once

#include <cstdint>

namespace host {

constexpr double kMaxRunSeconds = 3600;             // --seconds, wait S, drag ... S
constexpr int kMaxDragMoves = 100000;               // drag ... N
constexpr int64_t kLatestClock = 253402300799;      // --clock: 9999-12-31 23:59:59
constexpr double kMaxClockStep = 100.0 * 366 * 86400;  // clock +S: a hundred years
constexpr double kMaxCoordinate = 100000;           // tap X Y and the like, either side of 0
constexpr int kMinWindowSide = 64, kMaxWindowSide = 4096;  // --window WxH, in pixels

}  // namespace host
