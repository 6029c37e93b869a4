// The desktop JVM of the JNI tests, with the real host activities on their
// stand-ins and the test controls on its class path, and the game's native
// callbacks registered on them once.
#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/jni_host_bridge.h"
#include "game/bridge/HelperClass.h"

namespace jni_testing {

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    bool attached = false;  // every callback of both host classes registered
};

// One JVM per process: a JVM cannot be created twice.
inline Jvm& jvm() {
    static Jvm j = [] {
        Jvm out;
        std::string classPath = std::string("-Djava.class.path=") + MARIGOLD_JNI_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&out.vm, reinterpret_cast<void**>(&out.env), &args) != JNI_OK) return Jvm{};
        out.attached = engine::jniAttachHost(out.vm, out.env, HelperClass::hostNativeClasses());
        return out;
    }();
    return j;
}

// The class of the test controls.
constexpr const char* kProbe = "org/marigoldvows/journal/BridgeProbe";

}  // namespace jni_testing

// The JVM does not run under AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define MARIGOLD_NEEDS_JVM() GTEST_SKIP() << "the JVM does not run under AddressSanitizer"
#else
#define MARIGOLD_NEEDS_JVM() ASSERT_NE(jni_testing::jvm().vm, nullptr) << "no JVM"
#endif
