/*
 * Runs the game frame by frame and connects the services. Tasks posted from other threads wait in
 * a list under a mutex; step() takes the list and runs it before input, schedules, the scene
 * change and drawing, in that order. A released scene only sets a flag, and the texture cache lets
 * go of unused pictures after a later draw, when the renderer says its latest frame is showing.
 */
#include "engine/platform/engine.h"

#include <ctime>

#include "engine/platform/background_work.h"
#include "engine/platform/event_log.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

// CPU time leaves out time spent asleep or blocked. For example, 2 s and 500000 ns give 2000.5 ms.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A null renderer, audio player or services object is replaced by a built-in one, so all three
// exist from the start. background_ is declared last, so it is destroyed first, while the post
// queue it delivers to still exists.
Engine::Engine(EngineConfig config, std::unique_ptr<Renderer> renderer, std::unique_ptr<AudioPlayer> audio,
               std::unique_ptr<SystemServices> system)
    : textures_(files_),
      renderer_(renderer ? std::move(renderer) : std::make_unique<NullRenderer>()),
      audio_(audio ? std::move(audio) : std::make_unique<SilentAudio>()),
      system_(system ? std::move(system) : std::make_unique<RecordingServices>()),
      random_(config.seed),
      events_(std::make_unique<EventLog>()),
      background_(std::make_unique<BackgroundWork>([this](std::function<void()> task) { post(std::move(task)); })) {
    view_.setWindowSize(config.windowPixels);
    for (auto& d : config.assetDirs) files_.addAssetDir(d);
    files_.setWritableDir(config.writableDir);
    // Needs the writable directory set first, since that call adds the slash: "saves" and
    // "store.json" give "saves/store.json".
    store_ = std::make_unique<KeyValueStore>(config.storeFile.empty() ? "" : files_.writableDir() + config.storeFile);
    events_->setTimeSource([this] { return time_; });
    textures_.onProblem = [this](const std::string& file, bool damaged) {
        reportAsset(file, damaged ? "damaged picture" : "missing picture");
    };
    textures_.setDecodeAhead(renderer_->uploadsPictures());
    // Pictures only a released scene used go with it (once the renderer shows no
    // frame of it any more); a later screen reads them again.
    scenes_.onSceneReleased = [this] {
        releasePending_ = true;
        input_.forgetOrder();
    };
    currentEngine = this;
}

void Engine::setRenderer(std::unique_ptr<Renderer> renderer) {
    if (!renderer) return;
    renderer_ = std::move(renderer);
    textures_.setDecodeAhead(renderer_->uploadsPictures());
}

Engine::~Engine() {
    // Files being written are finished; their completions will not run.
    background_->finish();
    // The current engine is cleared only after this, so scene code can still use Engine::get()
    // while it shuts down.
    scenes_.shutdown();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() { return currentEngine; }

void Engine::reportAsset(const std::string& file, const std::string& problem) {
    // The set holds file names only, so a file logged as missing is not logged again as damaged.
    if (file.empty() || !reportedAssets_.insert(file).second) return;
    system_->log("asset", problem + " " + file);
}

Engine& Engine::get() { return *currentEngine; }

void Engine::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(task));
}

void Engine::step(float dt) {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Swapped out so that tasks run without the lock: one that calls post() does not deadlock,
        // and its new task waits for the next step.
        tasks.swap(posted_);
    }
    if (!loopRunning_) {
        // Host callbacks still arrive in the background; time and drawing stand still.
        for (auto& t : tasks) t();
        input_.dropQueued();
        return;
    }
    double start = threadCpuMs();
    ++frame_;
    time_ += dt;
    for (auto& t : tasks) t();

    if (scenes_.inTransition() || !input_.enabled()) input_.dropQueued();
    else input_.deliver(scenes_.running());

    scenes_.tick(dt, frame_);
    scenes_.applyPending();
    double updated = threadCpuMs();
    DrawList list = buildDrawList();
    double built = threadCpuMs();
    renderer_->drawFrame(list, view_.visibleSize(), view_.windowSize());
    // With start 10, updated 12.5, built 13 and the end at 16, this gives 2.5, 0.5 and 3 ms.
    stepTimes_ = {updated - start, built - updated, threadCpuMs() - built};
    if (releasePending_ && renderer_->showsLatestFrame()) {
        releasePending_ = false;
        textures_.releaseUnused();
    }
}

DrawList Engine::buildDrawList() { return scenes_.buildDrawList(view_.visibleSize()); }

}  // namespace engine
