/*
 * Holds the one table that ties script names to native callback names; the lookup scans it in
 * order and copies the match into a string of its own.
 */
#include "desktop/host_callbacks.h"

namespace host {

const std::vector<HostCallbackName>& hostCallbackNames() {
    static const std::vector<HostCallbackName> names = {
        {"reward-success", "rewardAdSuccessCallback"},
        {"reward-failed", "rewardAdFailedCallback"},
        {"reward-close", "rewardAdClose"},
        {"interstitial-closed", "whenCloseFullAd"},
        {"volume-on", "volumeOn"},
        {"volume-off", "volumeOff"},
        {"share-done", "saveShareCallback"},
    };
    return names;
}

std::string nativeCallbackName(std::string_view script) {
    for (auto& n : hostCallbackNames())
        if (n.script == script) return std::string(n.native);
    return "";
}

}  // namespace host
