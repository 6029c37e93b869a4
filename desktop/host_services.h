// The desktop's system services: log lines, links and message boxes go to the
// event log, and the wall clock is a start time that moves with game time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/event_log.h"
#include "engine/platform/services.h"

namespace host {

class HostServices : public engine::SystemServices {
public:
    // `startEpoch` is the wall clock at game time 0.
    explicit HostServices(int64_t startEpoch);

    // Where events go and what the game time is; until attached, nothing is logged
    // and game time stands at 0.
    void attach(engine::EventLog* events, std::function<double()> gameTime);

    void log(const std::string& tag, const std::string& text) override;
    void openLink(const std::string& url) override;
    void messageBox(const std::string& title, const std::string& text) override;
    int64_t now() const override;

    // Moves the wall clock on (script "clock +S").
    // Kept within the clock's range however many times it is moved on.
    void advanceClock(double seconds);

    // A windowed host echoes log lines to stderr and hands links to xdg-open.
    bool echoLog = false;
    bool launchLinks = false;
    // A windowed host shows message boxes itself.
    std::function<void(const std::string& title, const std::string& text)> showMessageBox;

private:
    void record(const std::string& type, nlohmann::json fields);

    int64_t start_;
    double offset_ = 0;
    engine::EventLog* events_ = nullptr;
    std::function<double()> gameTime_;
};

}  // namespace host
