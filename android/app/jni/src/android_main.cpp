// The Android start. JNI_OnLoad runs when SDL's activity loads this library:
// it keeps the host classes for the bridge and creates the game. SDL's thread
// then calls SDL_main, which makes the window, the engine and the frame loop.
#include <jni.h>

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <android/log.h>
#include <sys/stat.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_main.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sdl_audio.h"
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/platform/jni_host_bridge.h"
#include "engine/platform/sdl_frame_loop.h"
#include "engine/render/gl_renderer.h"
#include "game/app/entry.h"
#include "game/bridge/HelperClass.h"

namespace {

class AndroidServices : public engine::SystemServices {
public:
    explicit AndroidServices(SDL_Window* window) : window_(window) {}
    void log(const std::string& tag, const std::string& text) override {
        __android_log_print(ANDROID_LOG_DEBUG, tag.c_str(), "%s", text.c_str());
    }
    void openLink(const std::string& url) override { SDL_OpenURL(url.c_str()); }
    void messageBox(const std::string& title, const std::string& text) override {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
    }
    int64_t now() const override { return int64_t(std::time(nullptr)); }

private:
    SDL_Window* window_;
};

// The engine reads files from folders, so the APK's assets are copied into the
// app's internal storage, again only when the APK has changed.
std::string unpackAssets(const std::string& internal) {
    std::string dir = internal + "/assets/";
    ::mkdir(dir.c_str(), 0700);
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return dir;
    jclass cls = env->GetObjectClass(activity);
    jmethodID getAssets = env->GetMethodID(cls, "getAssets", "()Landroid/content/res/AssetManager;");
    jmethodID getApk = env->GetMethodID(cls, "getPackageCodePath", "()Ljava/lang/String;");
    jobject assets = env->CallObjectMethod(activity, getAssets);
    auto apkPath = static_cast<jstring>(env->CallObjectMethod(activity, getApk));
    std::string stamp;
    if (const char* p = apkPath ? env->GetStringUTFChars(apkPath, nullptr) : nullptr) {
        struct stat st {};
        if (::stat(p, &st) == 0) stamp = std::to_string(st.st_mtime) + ":" + std::to_string(st.st_size);
        env->ReleaseStringUTFChars(apkPath, p);
    }
    std::string stampFile = dir + ".apk-stamp";
    auto old = engine::FileSystem().readText(stampFile);
    AAssetManager* manager = assets ? AAssetManager_fromJava(env, assets) : nullptr;
    if (manager && !(old && *old == stamp && !stamp.empty())) {
        AAssetDir* root = AAssetManager_openDir(manager, "");
        while (const char* name = AAssetDir_getNextFileName(root)) {
            AAsset* a = AAssetManager_open(manager, name, AASSET_MODE_STREAMING);
            if (!a) continue;
            std::vector<uint8_t> bytes(size_t(AAsset_getLength(a)));
            if (AAsset_read(a, bytes.data(), bytes.size()) == int(bytes.size()))
                engine::FileSystem::writeAtomic(dir + name, bytes.data(), bytes.size());
            AAsset_close(a);
        }
        AAssetDir_close(root);
        engine::FileSystem::writeAtomic(stampFile, stamp.data(), stamp.size());
    }
    env->DeleteLocalRef(cls);
    if (assets) env->DeleteLocalRef(assets);
    if (apkPath) env->DeleteLocalRef(apkPath);
    env->DeleteLocalRef(activity);
    return dir;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Here the app's class loader is the current one; the bridge keeps it.
    engine::jniAttachHost(vm, env, HelperClass::hostNativeClasses());
    // No engine exists yet, so the start-up line goes straight to the system log.
    __android_log_print(ANDROID_LOG_DEBUG, "main", "nativeStart: creating GameApp");
    game::nativeStart();
    return JNI_VERSION_1_6;
}

extern "C" int SDL_main(int, char**) {
    // The game, not the system, decides what the back key does.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    engine::Application* app = engine::Application::current();
    if (!app) return 1;

    engine::requestGlContext(app->contextAttributes());

    SDL_Window* window = SDL_CreateWindow("Marigold Vows", 0, 0, 0, 0,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) return 1;
    SDL_GL_MakeCurrent(window, gl);
    SDL_GL_SetSwapInterval(1);
    int pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(window, &pw, &ph);

    std::string internal = SDL_AndroidGetInternalStoragePath() ? SDL_AndroidGetInternalStoragePath() : ".";
    engine::EngineConfig config;
    config.windowPixels = {float(pw), float(ph)};
    config.assetDirs = {unpackAssets(internal)};
    config.writableDir = internal + "/";
    config.seed = uint32_t(std::time(nullptr));

    std::string error;
    engine::GlRendererOptions ro;
    // SDL may replace a lost context on the way back from the background: the
    // one to delete at the end is whichever is current then.
    ro.context = std::shared_ptr<void>(gl, [](void*) {
        if (SDL_GLContext current = SDL_GL_GetCurrentContext()) SDL_GL_DeleteContext(current);
    });
    std::unique_ptr<engine::Renderer> renderer = engine::GlRenderer::create(std::move(ro), error);
    if (!renderer) {
        __android_log_print(ANDROID_LOG_ERROR, "main", "%s", error.c_str());
        return 1;
    }
    std::string assetDir = config.assetDirs.front();
    auto audio = engine::SdlAudio::openOrSilent([assetDir](const std::string& name) { return assetDir + name; });

    {
        engine::Engine engine(config, std::move(renderer), std::move(audio), std::make_unique<AndroidServices>(window));
        engine.setHost(std::make_unique<engine::JniHostBridge>());
        if (!app->launch()) return 1;

        // The shared frame loop: touches follow the surface's size, the game
        // steps by the display's real interval (90 and 120 Hz phones too).
        engine::SdlFrameLoop loop(window, engine);
        while (loop.frame()) {
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
