/*
 * Gives advert and exit calls their consequences on top of the base class's logging and answers. A
 * call goes to the base first, and one it accepts may then schedule a callback into the game or
 * request a quit. The delay runs in game time, through a task posted to the engine that posts
 * itself again until it is due.
 */
#include "desktop/desktop_host_bridge.h"

namespace host {

namespace {
// Runs the game's callback `name` at the start of the first frame at or after
// game time `at`, logged as a scripted callback would be.
void callBackAt(engine::Engine& e, double at, std::string name) {
    e.post([&e, at, name = std::move(name)] {
        if (e.time() < at) {
            callBackAt(e, at, name);
            return;
        }
        engine::HostCallbacks& callbacks = e.host().callbacks();
        e.events().record("host-callback", {{"name", name}, {"handled", callbacks.has(name)}});
        callbacks.run(name);
    });
}
}  // namespace

DesktopHostBridge::DesktopHostBridge(engine::EventLog& events, engine::Engine& engine)
    : EventHostBridge(events), engine_(engine) {
    // Without these entries the base would answer by return type, which is false for a boolean
    // method.
    results["showAdmobInterstitial"] = true;
    results["showAdmobRewardAd"] = true;
}

std::optional<engine::HostValue> DesktopHostBridge::callStatic(const std::string& className,
                                                               const std::string& method,
                                                               const std::string& signature,
                                                               const std::vector<engine::HostValue>& args) {
    std::optional<engine::HostValue> result = EventHostBridge::callStatic(className, method, signature, args);
    if (!result) return result;
    // An advert asked for at game time 10.0 is answered by the first frame at or after 11.5.
    double closeAt = engine_.time() + kAdSeconds;
    if (method == "showAdmobInterstitial" || method == "showAppOpenAd") callBackAt(engine_, closeAt, "whenCloseFullAd");
    else if (method == "showAdmobRewardAd") callBackAt(engine_, closeAt, "rewardAdSuccessCallback");
    else if (method == "showExitPop") engine_.requestQuit();
    return result;
}

}  // namespace host
