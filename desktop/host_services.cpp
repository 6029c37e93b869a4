/*
 * Records system requests as events and derives the wall clock from game time. The clock is the
 * start epoch plus game time plus the offset that advanceClock builds up. Links and message boxes
 * are logged first, then passed on if the host has switched that on.
 */
#include "desktop/host_services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "desktop/limits.h"

extern char** environ;

namespace host {

HostServices::HostServices(int64_t startEpoch) : start_(startEpoch) {}

void HostServices::attach(engine::EventLog* events, std::function<double()> gameTime) {
    events_ = events;
    gameTime_ = std::move(gameTime);
}

void HostServices::record(const std::string& type, nlohmann::json fields) {
    if (events_) events_->record(type, std::move(fields));
}

void HostServices::log(const std::string& tag, const std::string& text) {
    record("log", {{"tag", tag}, {"text", text}});
    if (echoLog) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), text.c_str());
}

void HostServices::openLink(const std::string& url) {
    record("link", {{"url", url}});
    if (!launchLinks || url.empty()) return;
    // The address goes to xdg-open as one argument; no shell sees it.
    std::string prog = "xdg-open";
    // posix_spawnp wants a null-terminated array of non-const pointers, hence the writable program
    // name and the cast.
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
}

void HostServices::messageBox(const std::string& title, const std::string& text) {
    record("messagebox", {{"title", title}, {"text", text}});
    if (showMessageBox) showMessageBox(title, text);
}

void HostServices::advanceClock(double seconds) {
    // Infinity and NaN are dropped, since a NaN would pass through clamp and stay in the offset
    // for good.
    if (std::isfinite(seconds)) offset_ = std::clamp(offset_ + seconds, -double(kLatestClock), double(kLatestClock));
}

int64_t HostServices::now() const {
    // The small addition absorbs rounding in summed frame times: 0.9999999999 counts as second 1,
    // not 0.
    double t = std::floor((gameTime_ ? gameTime_() : 0.0) + offset_ + 1e-9);
    // In double first: a start near the end of time plus an offset must not overflow.
    return static_cast<int64_t>(std::clamp(double(start_) + t, 0.0, double(kLatestClock)));
}

}  // namespace host
