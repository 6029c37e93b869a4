// Callbacks from the host into the game, as scripts name them: what the
// Android activity calls natively when an advert or a share finishes or the
// volume is switched. Each script name stands for one native callback name,
// under which the game's bridge registers its handler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct HostCallbackName {
    std::string_view script;  // "reward-success"
    std::string_view native;  // "rewardAdSuccessCallback"
};

// reward-success, reward-failed, reward-close, interstitial-closed, volume-on,
// volume-off, share-done, with their native names.
const std::vector<HostCallbackName>& hostCallbackNames();

// The native name of a script name; "" when there is none.
std::string nativeCallbackName(std::string_view script);

}  // namespace host
