// The page's host activity. There is no advertising network on the web page:
// like the desktop's, interstitials and app-open ads "close" a moment after
// they are asked for and a rewarded video counts as watched. A shared photo
// goes to the player as a download; the exit dialog leaves the page (back to
// where the player came from). Other methods answer "nothing shown".
#pragma once

#include "engine/platform/engine.h"
#include "engine/platform/host_bridge.h"

namespace web {

class WebHostBridge : public engine::HostBridge {
public:
    // Seconds an advertisement stays "on screen" before its callback.
    static constexpr double kAdSeconds = 1.5;

    explicit WebHostBridge(engine::Engine& engine) : engine_(engine) {}

    std::optional<engine::HostValue> callStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<engine::HostValue>& args = {}) override;

private:
    // Runs the game's callback `name` at the start of the first frame at or
    // after game time `at`.
    void callBackAt(double at, std::string name);

    engine::Engine& engine_;
};

}  // namespace web
