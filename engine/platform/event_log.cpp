#include "engine/platform/event_log.h"

namespace engine {

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

bool EventLog::open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void EventLog::record(const std::string& type, nlohmann::json event) {
    // Rounded to the microsecond so logs compare across runs.
    double t = time_ ? time_() : 0.0;
    // Ordered so that each line in the file starts with "t" and "type".
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["t"] = std::round(t * 1e6) / 1e6;
    line["type"] = type;
    if (event.is_object())
        for (auto& [k, v] : event.items())
            if (k != "t" && k != "type") line[k] = v;
    if (file_) {
        // Text that is not UTF-8 (a file name from the system) is replaced, never refused.
        std::string s = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fputs(s.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    events_.push_back(nlohmann::json(line));
}

}  // namespace engine
