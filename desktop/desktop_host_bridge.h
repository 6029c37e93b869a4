// The window's host activity: every call is logged as in a headless run, and
// the advertisements the game asks for behave as if one had been shown and the
// player had closed it a moment later: interstitials and app-open ads answer
// with whenCloseFullAd, a rewarded video with its reward. The exit dialog quits.
#pragma once

#include "desktop/event_host_bridge.h"
#include "engine/platform/engine.h"

namespace host {

class DesktopHostBridge : public EventHostBridge {
public:
    // Seconds an advertisement stays "on screen" before its callback.
    static constexpr double kAdSeconds = 1.5;

    DesktopHostBridge(engine::EventLog& events, engine::Engine& engine);

    std::optional<engine::HostValue> callStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<engine::HostValue>& args = {}) override;

private:
    engine::Engine& engine_;
};

}  // namespace host
