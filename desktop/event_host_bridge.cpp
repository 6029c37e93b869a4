/*
 * Answers the game's static host calls without a real host. The signature's return type is worked
 * out first, then the call is logged with its arguments as JSON, and the answer comes from
 * `results` or from a default of the matching type.
 */
#include "desktop/event_host_bridge.h"

#include <nlohmann/json.hpp>

namespace host {

namespace {
nlohmann::json toJson(const engine::HostValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            // An empty value becomes JSON null; the other alternatives convert by themselves.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) return nullptr;
            else return x;
        },
        v);
}
}  // namespace

std::optional<engine::HostValue> EventHostBridge::callStatic(const std::string& className, const std::string& method,
                                                             const std::string& signature,
                                                             const std::vector<engine::HostValue>& args) {
    // A malformed signature could not be looked up on a real host either.
    char returns = engine::hostReturnType(signature);
    if (returns == 0) return std::nullopt;

    nlohmann::json list = nlohmann::json::array();
    for (auto& a : args) list.push_back(toJson(a));
    events_.record("host-call", {{"class", className}, {"method", method}, {"signature", signature}, {"args", list}});

    // The lookup uses the method name alone, so an entry applies to any class and signature, and
    // its value is returned without comparing it to the declared return type.
    if (auto it = results.find(method); it != results.end()) return it->second;
    switch (returns) {
    case 'Z': return engine::HostValue(false);
    case 'V': return engine::HostValue(std::monostate{});
    case 'L': return engine::HostValue(std::string());
    default: return engine::HostValue(0);
    }
}

}  // namespace host
