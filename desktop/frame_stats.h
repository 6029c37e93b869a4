// Per-screen frame figures of a run: how long each frame's step took on the
// main thread's CPU (and on the wall clock, which includes waiting for the
// GPU), how many draw calls and texture uploads it needed, and the step that
// entered the screen. Written as JSON by --stats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/engine.h"
#include "engine/render/renderer.h"

namespace host {

// One frame's times in milliseconds: the main thread's CPU, the wall clock,
// and the engine's parts of the CPU time.
struct FrameTimes {
    double cpu = 0, wall = 0;
    engine::StepTimes parts;
};

class FrameStats {
public:
    // One frame: the screen running after it, its times, and the renderer's
    // counters after it. `entered` marks the step that started the screen.
    void frame(const std::string& screen, bool entered, const FrameTimes& times,
               const engine::RenderCounters& after);

    // {"frames", "peak_rss_mb", "screens": [{"screen", "visits", "frames",
    //  "draw_calls": {mean, max}, "frame_ms": {mean, median, p99, max},
    //  "wall_ms": {mean, median, p99, max}, "parts_ms": {update, draw_list, submit}
    //  (means), "first_frame_ms", "first_frame_wall_ms", "uploads", "upload_mb",
    //  "rss_mb": the most resident memory seen while it ran}, ...]} in order of
    //  first visit.
    nlohmann::ordered_json report() const;

    // The process's peak resident memory so far, and its resident memory now,
    // in MB (0 where unknown).
    static double peakRssMb();
    static double rssMb();

private:
    struct Screen {
        std::string name;
        int visits = 0;
        std::vector<float> cpuMs, wallMs;
        engine::StepTimes parts;  // sums
        uint64_t drawCalls = 0;
        uint64_t maxDrawCalls = 0;
        double firstCpuMs = 0, firstWallMs = 0;  // the slowest of its visits
        uint64_t uploads = 0;
        uint64_t uploadBytes = 0;
        double rssMb = 0;
    };
    Screen& screen(const std::string& name);

    std::vector<Screen> screens_;
    engine::RenderCounters last_;
    uint64_t frames_ = 0;
};

}  // namespace host
