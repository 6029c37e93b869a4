// A host for tests: keeps every call, answers from a table of results, and can
// pretend some methods do not exist.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"

namespace engine {

class RecordingHostBridge : public HostBridge {
public:
    struct Call {
        std::string className, method, signature;
        std::vector<HostValue> args;
    };

    std::optional<HostValue> callStatic(const std::string& className, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<HostValue>& args = {}) override {
        if (missing.count(method)) return std::nullopt;
        calls.push_back({className, method, signature, args});
        auto it = results.find(method);
        if (it != results.end()) return it->second;
        // Unlisted methods answer with the empty value of their return type.
        switch (hostReturnType(signature)) {
        case 'Z': return HostValue(false);
        case 'I': return HostValue(0);
        default: return HostValue(std::monostate{});
        }
    }

    // Calls of one method, in order.
    int count(const std::string& method) const {
        int n = 0;
        for (auto& c : calls) n += c.method == method;
        return n;
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.method);
        return out;
    }

    std::vector<Call> calls;
    std::map<std::string, HostValue> results;  // method -> what it returns
    std::set<std::string> missing;             // methods that cannot be found
};

}  // namespace engine
