// Per-screen frame figures of a run: how long each frame's step took on the
// CPU, how many draw calls and texture uploads it needed, and the step that
// entered the screen. Written as JSON by --stats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"

namespace host {

class FrameStats {
public:
    // One frame: the screen running after it, its step's wall time, and the
    // renderer's counters after it. `entered` marks the step that started the screen.
    void frame(const std::string& screen, bool entered, double cpuMs, const engine::RenderCounters& after);

    // {"frames", "peak_rss_mb", "screens": [{"screen", "visits", "frames",
    //  "draw_calls": {mean, max}, "frame_ms": {mean, median, p99, max},
    //  "first_frame_ms", "uploads", "upload_mb"}, ...]} in order of first visit.
    nlohmann::ordered_json report() const;

    // The process's peak resident memory so far, in MB (0 where unknown).
    static double peakRssMb();

private:
    struct Screen {
        std::string name;
        int visits = 0;
        std::vector<float> cpuMs;
        uint64_t drawCalls = 0;
        uint64_t maxDrawCalls = 0;
        double firstFrameMs = 0;  // the slowest of its visits
        uint64_t uploads = 0;
        uint64_t uploadBytes = 0;
    };
    Screen& screen(const std::string& name);

    std::vector<Screen> screens_;
    engine::RenderCounters last_;
    uint64_t frames_ = 0;
};

}  // namespace host
