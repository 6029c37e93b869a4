// One JSON object per line, each stamped with the game time. The headless host
// writes what the game did here: scenes, sounds, store writes, host calls.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    // Writes lines to the file as they come; "" keeps them in memory only.
    bool open(const std::string& path);
    void setTimeSource(std::function<double()> t) { time_ = std::move(t); }

    // `event` must be an object; "t" and "type" are added in front.
    void record(const std::string& type, nlohmann::json event = nlohmann::json::object());
    const std::vector<nlohmann::json>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::function<double()> time_;
    std::vector<nlohmann::json> events_;
    std::FILE* file_ = nullptr;
};

}  // namespace engine
