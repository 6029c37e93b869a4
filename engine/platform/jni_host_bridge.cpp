/*
 * Registers the host's native callbacks with the Java VM and calls its static methods by name and
 * signature. jniAttachHost has to run first: it fills the shared glue with the VM, a class loader
 * and a name for each callback slot. After that, callStatic checks the signature, gets an env for
 * its thread, finds the class, builds the arguments, makes the call and turns the result into a
 * HostValue. In the other direction, a native call from Java lands in its slot's function, which
 * passes the slot's name to HostBridge::deliver.
 */
#include "engine/platform/jni_host_bridge.h"

#include <array>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {

// What load time learns and every later call needs: written once, before any
// callback is registered, then only read.
struct JniGlue {
    JavaVM* vm = nullptr;
    jobject loader = nullptr;  // global reference to the app's class loader
    jmethodID loadClass = nullptr;
    // Indexed by slot: nativeCallback<Slot> reads the name that jniAttachHost stored at the same
    // index.
    std::array<std::string, kMaxJniCallbacks> callbackNames;
    int callbacksUsed = 0;
};
JniGlue glue;
std::mutex attachMutex;

// Native callbacks carry no name, so each slot gets its own function.
template <int Slot>
void JNICALL nativeCallback(JNIEnv*, jclass) {
    HostBridge::deliver(glue.callbackNames[Slot]);
}

// Expands the sequence 0 to kMaxJniCallbacks - 1 into a table of functions, so kSlots[3] is
// &nativeCallback<3>. This lets a slot number known only at run time pick a function fixed at
// compile time.
template <int... Slots>
constexpr std::array<void (*)(JNIEnv*, jclass), sizeof...(Slots)> makeSlots(std::integer_sequence<int, Slots...>) {
    return {&nativeCallback<Slots>...};
}
constexpr auto kSlots = makeSlots(std::make_integer_sequence<int, kMaxJniCallbacks>{});

// Tells whether an exception was pending. Most JNI functions must not be called while one is, so
// callers clear it before they go on.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// A thread we attached detaches when it ends.
struct ThreadAttachment {
    bool attached = false;
    ~ThreadAttachment() {
        if (attached && glue.vm) glue.vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

// Gives the calling thread's env, attaching the thread to the VM if it is not yet attached. Null
// before jniAttachHost has set the VM, or when attaching fails.
JNIEnv* currentEnv() {
    if (!glue.vm) return nullptr;
    JNIEnv* env = nullptr;
    jint got = glue.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    if (glue.vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (glue.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    // Set only when the attach happened here, so a thread that already belonged to the VM is not
    // detached by the destructor.
    attachment.attached = true;
    return env;
}

// A local reference to the class, or null (with no exception left pending).
jclass findClass(JNIEnv* env, const std::string& slashName) {
    // loadClass wants the dotted form, so "org/example/App" becomes "org.example.App". If the
    // loader does not find the class, control falls through to FindClass, which takes the slashed
    // name.
    if (glue.loader && glue.loadClass) {
        std::string dotted = slashName;
        for (char& c : dotted)
            if (c == '/') c = '.';
        jstring name = env->NewStringUTF(dotted.c_str());
        if (!name) {
            clearException(env);
            return nullptr;
        }
        auto cls = static_cast<jclass>(env->CallObjectMethod(glue.loader, glue.loadClass, name));
        env->DeleteLocalRef(name);
        if (!clearException(env) && cls) return cls;
        if (cls) env->DeleteLocalRef(cls);
    }
    jclass cls = env->FindClass(slashName.c_str());
    if (clearException(env)) return nullptr;
    return cls;
}

void keepClassLoader(JNIEnv* env, jclass cls) {
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearException(env) || !classClass || !loaderClass) return;
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!clearException(env) && getLoader && loadClass) {
        jobject loader = env->CallObjectMethod(cls, getLoader);
        if (!clearException(env) && loader) {
            glue.loader = env->NewGlobalRef(loader);
            // A jmethodID is not a reference and can be stored as it is; the loader needs a global
            // reference because local ones end with the native call.
            glue.loadClass = loadClass;
            env->DeleteLocalRef(loader);
        }
    }
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(loaderClass);
}

// Arguments for the parameter letters of the signature; false on a mismatch.
bool buildArgs(JNIEnv* env, const std::string& params, const std::vector<HostValue>& args, std::vector<jvalue>& out,
               std::vector<jobject>& locals) {
    if (params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        jvalue v{};
        const HostValue& a = args[i];
        if (params[i] == 'Z' && std::holds_alternative<bool>(a)) {
            v.z = std::get<bool>(a) ? JNI_TRUE : JNI_FALSE;
        } else if (params[i] == 'I' && std::holds_alternative<int>(a)) {
            v.i = std::get<int>(a);
        } else if (params[i] == 'L' && std::holds_alternative<std::string>(a)) {
            jstring s = env->NewStringUTF(std::get<std::string>(a).c_str());
            if (!s) {
                clearException(env);
                return false;
            }
            // Recorded at once, so the caller can release the strings made so far even if a later
            // argument fails.
            locals.push_back(s);
            v.l = s;
        } else {
            return false;
        }
        out.push_back(v);
    }
    return true;
}

}  // namespace

bool jniAttachHost(JavaVM* vm, JNIEnv* env, const std::vector<HostNativeClass>& classes) {
    std::lock_guard<std::mutex> lock(attachMutex);
    glue.vm = vm;
    bool ok = true;
    for (const HostNativeClass& hc : classes) {
        jclass cls = env->FindClass(hc.className.c_str());
        if (clearException(env) || !cls) {
            ok = false;
            continue;
        }
        // If a class yields no loader, glue.loader stays null and the next class is tried.
        if (!glue.loader) keepClassLoader(env, cls);
        for (const std::string& name : hc.callbacks) {
            if (glue.callbacksUsed >= kMaxJniCallbacks) {
                ok = false;
                break;
            }
            // Slots are handed out in order across all classes, and one whose registration fails
            // stays used. The name is stored before RegisterNatives, since Java may call the
            // method as soon as it is registered.
            int slot = glue.callbacksUsed++;
            glue.callbackNames[slot] = name;
            JNINativeMethod m{const_cast<char*>(glue.callbackNames[slot].c_str()),
                              const_cast<char*>(kJniCallbackSignature), reinterpret_cast<void*>(kSlots[slot])};
            // One at a time, so one missing method does not lose the others.
            if (env->RegisterNatives(cls, &m, 1) != JNI_OK) {
                clearException(env);
                ok = false;
            }
        }
        env->DeleteLocalRef(cls);
    }
    return ok;
}

std::optional<HostValue> JniHostBridge::callStatic(const std::string& className, const std::string& method,
                                                   const std::string& signature,
                                                   const std::vector<HostValue>& args) {
    std::optional<std::string> params = hostParameterTypes(signature);
    if (!params) return std::nullopt;
    char returns = hostReturnType(signature);
    JNIEnv* env = currentEnv();
    if (!env) return std::nullopt;

    jclass cls = findClass(env, className);
    if (!cls) return std::nullopt;
    std::optional<HostValue> result;
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    // The order matters: an exception from the method lookup is cleared before buildArgs makes
    // more JNI calls. Strings already made are released on this path too.
    if (clearException(env) || !id || !buildArgs(env, *params, args, values, locals)) {
        env->DeleteLocalRef(cls);
        for (jobject o : locals) env->DeleteLocalRef(o);
        return std::nullopt;
    }
    const jvalue* argv = values.empty() ? nullptr : values.data();

    // Other return types are not part of the host interface.
    if (std::string("VZIL").find(returns) == std::string::npos) returns = 0;
    // For a signature such as "()J", returns is now 0: neither switch matches, the method is not
    // called and the result stays nullopt.
    jboolean z = JNI_FALSE;
    jint i = 0;
    jobject o = nullptr;
    switch (returns) {
    case 'V': env->CallStaticVoidMethodA(cls, id, argv); break;
    case 'Z': z = env->CallStaticBooleanMethodA(cls, id, argv); break;
    case 'I': i = env->CallStaticIntMethodA(cls, id, argv); break;
    case 'L': o = env->CallStaticObjectMethodA(cls, id, argv); break;
    default: break;
    }
    // A Java exception thrown by the host method: cleared, and no result.
    if (!clearException(env)) {
        switch (returns) {
        case 'V': result = HostValue(std::monostate{}); break;
        case 'Z': result = HostValue(z == JNI_TRUE); break;
        case 'I': result = HostValue(static_cast<int>(i)); break;
        case 'L':
            // A null object, or one that is not declared a String, counts as a successful call
            // with no value. The ")" in the suffix test keeps out a String array, whose signature
            // ends in ")[Ljava/lang/String;".
            result = HostValue(std::monostate{});
            if (o && signature.ends_with(")Ljava/lang/String;")) {
                auto s = static_cast<jstring>(o);
                if (const char* chars = env->GetStringUTFChars(s, nullptr)) {
                    result = HostValue(std::string(chars));
                    env->ReleaseStringUTFChars(s, chars);
                } else {
                    clearException(env);
                }
            }
            break;
        default: break;
        }
    }
    if (o) env->DeleteLocalRef(o);

    // Released by hand because a thread attached from native code has no return to Java that would
    // free its local references, and they would pile up call after call.
    for (jobject o : locals) env->DeleteLocalRef(o);
    env->DeleteLocalRef(cls);
    return result;
}

}  // namespace engine
