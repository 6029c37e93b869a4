// The bridge to the app's host (the Java activity on Android, the desktop
// host here): static host methods called by name and JNI type signature, and
// named callbacks the host makes into the game.
//
// Host callbacks may arrive on any thread; deliver() hands them to the engine's
// main thread, where they run at the start of the next frame, before input.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An argument or result: nothing (void), a Java boolean, int or string.
using HostValue = std::variant<std::monostate, bool, int, std::string>;

// The callbacks the game answers, by name. Main thread only.
class HostCallbacks {
public:
    using Fn = std::function<void()>;
    // A name already in use is replaced.
    void add(const std::string& name, Fn fn) { table_[name] = std::move(fn); }
    bool has(const std::string& name) const { return table_.count(name) != 0; }
    // Runs the callback now; false when none has that name.
    bool run(const std::string& name);
    std::vector<std::string> names() const;
    void clear() { table_.clear(); }

private:
    std::map<std::string, Fn> table_;
};

// A host class whose static native methods call back into the game: each
// callback is a `static native void NAME()` of that class.
struct HostNativeClass {
    std::string className;  // slash-separated, "org/example/App"
    std::vector<std::string> callbacks;
};

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Calls the static method `method` with type signature `signature` (JNI
    // form, "(Ljava/lang/String;)V") of the host class `className`
    // (slash-separated). Returns the result (monostate for void), or nullopt
    // when the method could not be found or failed: then nothing was called.
    virtual std::optional<HostValue> callStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<HostValue>& args = {}) = 0;

    HostCallbacks& callbacks() { return callbacks_; }

    // Any thread: runs the named callback of the current engine's bridge on the
    // main thread before the next frame. Dropped when no engine exists.
    static void deliver(const std::string& name);

private:
    HostCallbacks callbacks_;
};

// No host at all: every method is missing.
class NullHostBridge : public HostBridge {
public:
    std::optional<HostValue> callStatic(const std::string&, const std::string&, const std::string&,
                                        const std::vector<HostValue>&) override {
        return std::nullopt;
    }
};

// The return type of a JNI method signature: 'V', 'Z', 'I', 'L' (an object), ...
// 0 for a malformed signature.
char hostReturnType(const std::string& signature);
// The parameter types of a signature, one letter each ('L' for objects, '[' for
// arrays); nullopt for a malformed signature.
std::optional<std::string> hostParameterTypes(const std::string& signature);

}  // namespace engine
