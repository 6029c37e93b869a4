// The host bridge over JNI: static methods of the Java host called by name and
// signature, and the host's `static native void NAME()` callbacks registered
// with RegisterNatives.
//
// A thread the VM did not start cannot see the app's classes through FindClass,
// so the app's class loader is kept at load time and every call looks its class
// up through it. Callbacks arrive on the host's UI thread and are handed to the
// engine's main thread (HostBridge::deliver).
#pragma once

#include <jni.h>

#include <vector>

#include "engine/platform/host_bridge.h"

namespace engine {

// At most this many callbacks can be registered in all.
constexpr int kMaxJniCallbacks = 16;
// Every callback is registered as `static native void NAME()`.
constexpr const char* kJniCallbackSignature = "()V";

// Call once, where the app's classes are known (JNI_OnLoad): keeps `vm` and the
// class loader of the first class, and registers each class's callbacks.
// False when a class or a native method could not be found (the rest are still
// registered).
bool jniAttachHost(JavaVM* vm, JNIEnv* env, const std::vector<HostNativeClass>& classes);

class JniHostBridge : public HostBridge {
public:
    // Works once jniAttachHost has run; before that every method is missing.
    std::optional<HostValue> callStatic(const std::string& className, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<HostValue>& args = {}) override;
};

}  // namespace engine
