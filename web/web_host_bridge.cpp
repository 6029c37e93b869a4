/*
 * Answers the game's host calls by method name, with page actions and delayed callbacks in place
 * of real advertisements. callStatic picks the action and returns at once; whatever the game must
 * hear later goes through callBackAt, which waits on the engine's posted work and game time.
 */
#include "web/web_host_bridge.h"

#include <emscripten/emscripten.h>

#include "web/web_downloads.h"

namespace web {

namespace {

EM_JS(void, web_leave_page, (), {
    if (Module.marigoldLeave) Module.marigoldLeave();
});

// "shots/a.png" gives "a.png"; a path ending in a slash leaves nothing, so the fixed name stands
// in.
std::string fileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "marigold-photo.png" : name;
}

}  // namespace

void WebHostBridge::callBackAt(double at, std::string name) {
    engine_.post([this, at, name = std::move(name)] {
        // Too early, so it posts itself again rather than blocking. The queued work holds `this`,
        // so the bridge must outlive it.
        if (engine_.time() < at) {
            callBackAt(at, name);
            return;
        }
        callbacks().run(name);
    });
}

std::optional<engine::HostValue> WebHostBridge::callStatic(const std::string&, const std::string& method,
                                                          const std::string& signature,
                                                          const std::vector<engine::HostValue>& args) {
    // Asked for at game time 10.0, the callback is due at 11.5.
    const double closeAt = engine_.time() + kAdSeconds;
    if (method == "showAdmobInterstitial" || method == "showAdmobRewardAd") {
        callBackAt(closeAt, method == "showAdmobRewardAd" ? "rewardAdSuccessCallback" : "whenCloseFullAd");
        return true;
    }
    if (method == "showAppOpenAd") callBackAt(closeAt, "whenCloseFullAd");
    if (method == "showExitPop") web_leave_page();
    if (method == "sharePhoto" && args.size() == 1 && std::holds_alternative<std::string>(args[0])) {
        const std::string& path = std::get<std::string>(args[0]);
        download(path, fileName(path));
        callBackAt(engine_.time(), "saveShareCallback");
    }
    // The answer must match the signature's return type; an unlisted type gives no value.
    switch (engine::hostReturnType(signature)) {
        case 'V': return engine::HostValue{};
        case 'Z': return false;
        case 'I': return 0;
        case 'L': return std::string();
        default: return std::nullopt;
    }
}

}  // namespace web
