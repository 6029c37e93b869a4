#include "engine/platform/host_bridge.h"

#include "engine/platform/engine.h"

namespace engine {

bool HostCallbacks::run(const std::string& name) {
    auto it = table_.find(name);
    if (it == table_.end() || !it->second) return false;
    // A copy: the callback may replace itself in the table.
    Fn fn = it->second;
    fn();
    return true;
}

std::vector<std::string> HostCallbacks::names() const {
    std::vector<std::string> out;
    for (auto& [name, fn] : table_) out.push_back(name);
    return out;
}

void HostBridge::deliver(const std::string& name) {
    Engine* e = Engine::current();
    if (!e) return;
    // Looked up on the main thread, so the table is never touched from the caller's.
    e->post([name] {
        if (Engine* now = Engine::current()) now->host().callbacks().run(name);
    });
}

namespace {
// Skips one field type starting at s[i]; returns the index after it, or npos.
size_t skipType(const std::string& s, size_t i) {
    while (i < s.size() && s[i] == '[') ++i;
    if (i >= s.size()) return std::string::npos;
    if (s[i] == 'L') {
        size_t end = s.find(';', i);
        return end == std::string::npos ? end : end + 1;
    }
    static const std::string prims = "ZBCSIJFD";
    return prims.find(s[i]) == std::string::npos ? std::string::npos : i + 1;
}
}  // namespace

std::optional<std::string> hostParameterTypes(const std::string& signature) {
    if (signature.empty() || signature[0] != '(') return std::nullopt;
    std::string out;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        size_t next = skipType(signature, i);
        if (next == std::string::npos) return std::nullopt;
        out.push_back(signature[i]);
        i = next;
    }
    if (i >= signature.size()) return std::nullopt;
    // Exactly one return type after ')'.
    if (i + 1 >= signature.size()) return std::nullopt;
    size_t end = signature[i + 1] == 'V' ? i + 2 : skipType(signature, i + 1);
    if (end != signature.size()) return std::nullopt;
    return out;
}

char hostReturnType(const std::string& signature) {
    if (!hostParameterTypes(signature)) return 0;
    size_t close = signature.find(')');
    char c = signature[close + 1];
    return c == '[' ? 'L' : c;
}

}  // namespace engine
