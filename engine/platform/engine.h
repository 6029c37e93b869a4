// The engine: one object that owns the view, the scene manager, input, textures
// and services, and runs frames. Hosts create it; game code reaches it through
// Engine::get().
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/input/input_dispatcher.h"
#include "engine/platform/file_system.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/random.h"
#include "engine/platform/services.h"
#include "engine/platform/view.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/key_value_store.h"

namespace engine {

// The JSON event log stays out of this header: include event_log.h to record.
class EventLog;
// So do threads: include background_work.h to hand work to the worker.
class BackgroundWork;

// Where the last frame's time went, in milliseconds of the main thread's CPU:
// input, schedules, actions and the scene change; building the draw list; the
// renderer (its driver's work on this thread included).
struct StepTimes {
    double update = 0, drawList = 0, submit = 0;
};

// The calling thread's CPU time in milliseconds.
double threadCpuMs();

struct EngineConfig {
    Size windowPixels{640, 1136};
    std::vector<std::string> assetDirs;
    std::string writableDir = "./";
    uint32_t seed = 5489u;
    std::string storeFile = "store.json";  // inside the writable directory; "" = memory only
};

class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<Renderer> renderer, std::unique_ptr<AudioPlayer> audio,
           std::unique_ptr<SystemServices> system);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; null before a host made one.
    static Engine* current();
    static Engine& get();

    View& view() { return view_; }
    FileSystem& files() { return files_; }
    TextureCache& textures() { return textures_; }
    InputDispatcher& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    AudioPlayer& audio() { return *audio_; }
    KeyValueStore& store() { return *store_; }
    Random& random() { return random_; }
    SystemServices& system() { return *system_; }
    Renderer& renderer() { return *renderer_; }
    EventLog& events() { return *events_; }

    // Frames run so far and game time in seconds.
    uint64_t frame() const { return frame_; }
    double time() const { return time_; }
    const StepTimes& lastStepTimes() const { return stepTimes_; }

    // One frame: posted tasks, input, schedules and actions, scene change, draw.
    // While the loop is stopped (the app is in the background) nothing happens.
    void step(float dt);
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool loopRunning() const { return loopRunning_; }

    // Thread-safe: runs `task` on the main thread at the start of the next frame.
    void post(std::function<void()> task);
    // The worker for jobs that must not hold up a frame; completions come through post.
    BackgroundWork& background() { return *background_; }

    // What the screen would draw now.
    DrawList buildDrawList();
    // Replaces the audio player (hosts wrap it to log calls).
    void setAudio(std::unique_ptr<AudioPlayer> audio) { audio_ = std::move(audio); }
    // Replaces the renderer before launch (hosts make theirs once the game has named
    // its context attributes); null keeps the current one.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    // The app's host (advertisements, dialogs); without one every host method is missing.
    HostBridge& host() { return *host_; }
    void setHost(std::unique_ptr<HostBridge> host) { host_ = host ? std::move(host) : std::make_unique<NullHostBridge>(); }

    // Logs, under the tag "asset", a file the game asked for that is missing or
    // damaged ("missing picture X"); once per file, however often it is asked for.
    void reportAsset(const std::string& file, const std::string& problem);

    // Set by the game to ask the host to quit after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    View view_;
    FileSystem files_;
    TextureCache textures_;
    InputDispatcher input_;
    SceneManager scenes_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<SystemServices> system_;
    std::unique_ptr<KeyValueStore> store_;
    Random random_;
    std::unique_ptr<EventLog> events_;
    std::unordered_set<std::string> reportedAssets_;
    std::unique_ptr<HostBridge> host_ = std::make_unique<NullHostBridge>();

    uint64_t frame_ = 0;
    double time_ = 0;
    StepTimes stepTimes_;
    bool loopRunning_ = true;
    bool quitRequested_ = false;
    bool releasePending_ = false;  // a scene went; its pictures are to go from the cache

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<BackgroundWork> background_;
};

}  // namespace engine
