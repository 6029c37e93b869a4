/*
 * Gathers frame figures per screen and turns them into a JSON report. Each call to frame() adds
 * one sample to the named screen and charges it with the growth of the renderer's running counters
 * since the previous call, whichever screen that belonged to. Sums and raw samples are kept while
 * running; means and quantiles are worked out in report(). Memory figures come from
 * /proc/self/status.
 */
#include "desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace host {

namespace {

// Frames between two readings of the resident memory.
constexpr uint64_t kRssEvery = 30;

double round3(double v) { return std::round(v * 1e3) / 1e3; }

// The value below which a fraction `q` of the sorted samples lie (nearest rank).
double quantile(const std::vector<float>& sorted, double q) {
    if (sorted.empty()) return 0;
    // With 10 samples, q = 0.5 gives rank 5 and so index 4, while q = 0.99 gives ceil(9.9) = 10,
    // the largest. The clamp keeps the rank within the vector before 1 is taken off.
    size_t rank = size_t(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Mean, median, p99 and max of frame times.
nlohmann::ordered_json spread(std::vector<float> ms) {
    // The vector was passed by value, so sorting leaves the caller's samples in frame order.
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (float v : ms) sum += v;
    // A divisor of at least 1 makes the mean of no samples 0 instead of NaN.
    double n = double(std::max<size_t>(ms.size(), 1));
    return {{"mean", round3(sum / n)},
            {"median", round3(quantile(ms, 0.5))},
            {"p99", round3(quantile(ms, 0.99))},
            {"max", round3(ms.empty() ? 0 : ms.back())}};
}

// A line of /proc/self/status given in kB (VmRSS, VmHWM), in MB.
double statusMb(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    // Reads the first word of each line, colon included, and skips the rest of the line when it is
    // not the wanted key.
    while (status >> key) {
        if (key == wanted) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace

// Finds the screen's record or appends a new one, which keeps the list in order of first visit.
// The reference holds only until the next append, since growing the vector may move the records.
FrameStats::Screen& FrameStats::screen(const std::string& name) {
    for (auto& s : screens_)
        if (s.name == name) return s;
    screens_.push_back({});
    screens_.back().name = name;
    return screens_.back();
}

void FrameStats::frame(const std::string& name, bool entered, const FrameTimes& times,
                       const engine::RenderCounters& after) {
    Screen& s = screen(name);
    ++frames_;
    // The counters are running totals: 520 draw calls now against 500 after the previous frame
    // means 20 for this one.
    uint64_t calls = after.drawCalls - last_.drawCalls;
    s.cpuMs.push_back(float(times.cpu));
    s.wallMs.push_back(float(times.wall));
    s.parts.update += times.parts.update;
    s.parts.drawList += times.parts.drawList;
    s.parts.submit += times.parts.submit;
    s.drawCalls += calls;
    s.maxDrawCalls = std::max(s.maxDrawCalls, calls);
    s.uploads += after.uploads - last_.uploads;
    s.uploadBytes += after.uploadBytes - last_.uploadBytes;
    // The memory every so often (reading it takes longer than a frame's work).
    if (entered || frames_ % kRssEvery == 0) s.rssMb = std::max(s.rssMb, rssMb());
    if (entered) {
        ++s.visits;
        s.firstCpuMs = std::max(s.firstCpuMs, times.cpu);
        s.firstWallMs = std::max(s.firstWallMs, times.wall);
    }
    // Has to come after the differences above, or they would all be 0.
    last_ = after;
}

nlohmann::ordered_json FrameStats::report() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["frames"] = frames_;
    out["peak_rss_mb"] = round3(peakRssMb());
    auto list = nlohmann::ordered_json::array();
    for (const Screen& s : screens_) {
        // One CPU sample is pushed per frame, so the sample count is also the divisor for the
        // summed parts and draw calls.
        double n = double(std::max<size_t>(s.cpuMs.size(), 1));
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["screen"] = s.name;
        j["visits"] = s.visits;
        j["frames"] = s.cpuMs.size();
        j["draw_calls"] = {{"mean", round3(double(s.drawCalls) / n)}, {"max", s.maxDrawCalls}};
        j["frame_ms"] = spread(s.cpuMs);
        j["wall_ms"] = spread(s.wallMs);
        j["parts_ms"] = {{"update", round3(s.parts.update / n)},
                         {"draw_list", round3(s.parts.drawList / n)},
                         {"submit", round3(s.parts.submit / n)}};
        j["first_frame_ms"] = round3(s.firstCpuMs);
        j["first_frame_wall_ms"] = round3(s.firstWallMs);
        j["uploads"] = s.uploads;
        j["upload_mb"] = round3(double(s.uploadBytes) / (1024.0 * 1024.0));
        j["rss_mb"] = round3(s.rssMb);
        list.push_back(std::move(j));
    }
    out["screens"] = std::move(list);
    return out;
}

// VmHWM is the kernel's high-water mark, so it also catches peaks between the readings taken in
// frame().
double FrameStats::peakRssMb() { return statusMb("VmHWM:"); }

double FrameStats::rssMb() { return statusMb("VmRSS:"); }

}  // namespace host
