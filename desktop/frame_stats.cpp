#include "desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace host {

namespace {

double round3(double v) { return std::round(v * 1e3) / 1e3; }

// The value below which a fraction `q` of the sorted samples lie (nearest rank).
double quantile(const std::vector<float>& sorted, double q) {
    if (sorted.empty()) return 0;
    size_t rank = size_t(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameStats::Screen& FrameStats::screen(const std::string& name) {
    for (auto& s : screens_)
        if (s.name == name) return s;
    screens_.push_back({});
    screens_.back().name = name;
    return screens_.back();
}

void FrameStats::frame(const std::string& name, bool entered, double cpuMs, const engine::RenderCounters& after) {
    Screen& s = screen(name);
    ++frames_;
    uint64_t calls = after.drawCalls - last_.drawCalls;
    s.cpuMs.push_back(float(cpuMs));
    s.drawCalls += calls;
    s.maxDrawCalls = std::max(s.maxDrawCalls, calls);
    s.uploads += after.uploads - last_.uploads;
    s.uploadBytes += after.uploadBytes - last_.uploadBytes;
    if (entered) {
        ++s.visits;
        s.firstFrameMs = std::max(s.firstFrameMs, cpuMs);
    }
    last_ = after;
}

nlohmann::ordered_json FrameStats::report() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["frames"] = frames_;
    out["peak_rss_mb"] = round3(peakRssMb());
    auto list = nlohmann::ordered_json::array();
    for (const Screen& s : screens_) {
        std::vector<float> sorted = s.cpuMs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (float v : sorted) sum += v;
        double n = double(std::max<size_t>(sorted.size(), 1));
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["screen"] = s.name;
        j["visits"] = s.visits;
        j["frames"] = s.cpuMs.size();
        j["draw_calls"] = {{"mean", round3(double(s.drawCalls) / n)}, {"max", s.maxDrawCalls}};
        j["frame_ms"] = {{"mean", round3(sum / n)},
                         {"median", round3(quantile(sorted, 0.5))},
                         {"p99", round3(quantile(sorted, 0.99))},
                         {"max", round3(sorted.empty() ? 0 : sorted.back())}};
        j["first_frame_ms"] = round3(s.firstFrameMs);
        j["uploads"] = s.uploads;
        j["upload_mb"] = round3(double(s.uploadBytes) / (1024.0 * 1024.0));
        list.push_back(std::move(j));
    }
    out["screens"] = std::move(list);
    return out;
}

double FrameStats::peakRssMb() {
    // VmHWM: the high-water mark of the resident set, in kB.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace host
