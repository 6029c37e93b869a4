#include "desktop/session.h"

#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cmath>
#include <ctime>
#include <fstream>
#include <variant>

#include "desktop/desktop_host_bridge.h"
#include "desktop/event_host_bridge.h"
#include "desktop/host_callbacks.h"
#include "desktop/quoted.h"
#include "desktop/scene_dump.h"
#include "engine/audio/logging_audio.h"
#include "engine/platform/application.h"
#include "engine/render/image_io.h"
#include "game/app/entry.h"

namespace host {

using nlohmann::json;

namespace {
json storeValue(const engine::KeyValueStore::Value& v) {
    return std::visit(
        [](const auto& x) -> json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, float>) return std::round(double(x) * 1e6) / 1e6;
            else return x;
        },
        v);
}
}  // namespace

GameSession::GameSession(Options options, RendererFactory renderers, std::unique_ptr<engine::AudioPlayer> audio)
    : options_(std::move(options)), renderers_(std::move(renderers)), audio_(std::move(audio)) {}

GameSession::~GameSession() = default;

bool GameSession::start(std::string& error) {
#if defined(__GLIBC__)
    // Decoded pictures are large and short-lived (freed once on the GPU). glibc
    // would raise its mmap threshold after the first one is freed and keep the
    // later ones in the heap, where freed memory seldom goes back to the system.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Fixing that threshold also fixes the trim threshold at 128 KB: the GL
    // driver's per-frame buffers would then hand the heap's top back and fault
    // it in again every frame (each time a TLB flush on every core the driver's
    // threads run on). A few MB kept at the top costs little.
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
    engine::EngineConfig config;
    config.windowPixels = options_.window;
    config.assetDirs = {options_.assetDir.empty() ? defaultAssetDir() : options_.assetDir};
    config.writableDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    if (options_.seed) config.seed = *options_.seed;

    auto services = std::make_unique<HostServices>(options_.clock ? *options_.clock : int64_t(std::time(nullptr)));
    services_ = services.get();
    // In a window the log (a missing asset, say) also goes to the terminal.
    services_->echoLog = !options_.headless;
    // The renderer comes once the game has named its context attributes; until then the null one.
    engine_ = std::make_unique<engine::Engine>(config, nullptr, nullptr, std::move(services));

    if (!engine_->events().open(options_.events)) {
        error = "cannot write the event log '" + options_.events + "'";
        return false;
    }
    wireEvents();
    if (!options_.stats.empty()) keepStats();

    game::nativeStart();
    engine::Application* app = engine::Application::current();
    if (!app) {
        error = "the game made no application at start-up";
        return false;
    }
    RendererRequest request{options_.renderer, options_.window, app->contextAttributes()};
    std::unique_ptr<engine::Renderer> renderer = renderers_(request, error);
    if (!renderer) {
        if (error.empty()) error = "could not make the " + options_.renderer + " renderer";
        return false;
    }
    engine_->setRenderer(std::move(renderer));
    if (!app->launch()) {
        error = "the game's launch failed";
        return false;
    }
    started_ = true;
    return true;
}

void GameSession::wireEvents() {
    engine::Engine* e = engine_.get();
    engine::EventLog& events = e->events();
    services_->attach(&events, [e] { return e->time(); });
    // Before the game starts: its bridge registers the host callbacks on this host.
    // Headless, the script answers for the host; in a window adverts close themselves.
    if (options_.headless) e->setHost(std::make_unique<EventHostBridge>(events));
    else e->setHost(std::make_unique<DesktopHostBridge>(events, *e));
    e->setAudio(std::make_unique<engine::LoggingAudio>(std::move(audio_)));  // null inner: silent
    e->store().onWrite = [&events](const std::string& key, const engine::KeyValueStore::Value& v) {
        events.record("store-write", {{"key", key}, {"value", storeValue(v)}});
    };
    e->store().onFlush = [&events] { events.record("store-flush"); };
    e->scenes().onSceneEntered = [this, &events](engine::Scene* s) {
        ++scenesEntered_;
        events.record("scene", {{"screen", screenClass(s)}});
    };
}

void GameSession::keepStats() {
    if (!stats_) stats_ = std::make_unique<FrameStats>();
}

void GameSession::stepFrame() {
    if (!stats_) {
        engine_->step(kFrameStep);
        return;
    }
    uint64_t entered = scenesEntered_;
    double cpu = engine::threadCpuMs();
    auto start = std::chrono::steady_clock::now();
    engine_->step(kFrameStep);
    FrameTimes times;
    times.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.cpu = engine::threadCpuMs() - cpu;
    times.parts = engine_->lastStepTimes();
    stats_->frame(screenClass(engine_->scenes().running()), scenesEntered_ != entered, times,
                  engine_->renderer().counters());
}

bool GameSession::writeStats(const std::string& path, std::string& error) const {
    nlohmann::ordered_json doc = stats_ ? stats_->report() : FrameStats().report();
    doc["renderer"] = engine_->renderer().name();
    doc["window"] = nlohmann::ordered_json::array({int(options_.window.width), int(options_.window.height)});
    std::string text = doc.dump(1) + "\n";
    std::string why;
    if (!engine::FileSystem::writeAtomic(path, text.data(), text.size(), &why)) {
        error = "cannot write the stats " + quoteInput(path) + (why.empty() ? "" : ": " + why);
        return false;
    }
    return true;
}

void GameSession::touch(engine::TouchPhase phase, engine::Vec2 location) {
    if (onSent) onSent({SentInput::Kind::Touch, engine_->frame(), phase, location, 0, {}});
    engine_->input().queueTouch(phase, 0, location);
}

void GameSession::key(int keyCode) {
    if (onSent) onSent({SentInput::Kind::Key, engine_->frame(), {}, {}, keyCode, {}});
    engine_->input().queueKey(keyCode);
}

bool GameSession::hostCallback(const std::string& scriptName) {
    std::string native = nativeCallbackName(scriptName);
    if (native.empty()) return false;
    if (onSent) onSent({SentInput::Kind::Host, engine_->frame(), {}, {}, 0, scriptName});
    // The game's bridge registers its handlers under the native names.
    // Logged first, so what the handler does follows it in the log.
    engine::HostCallbacks& callbacks = engine_->host().callbacks();
    engine_->events().record("host-callback", {{"name", native}, {"handled", callbacks.has(native)}});
    callbacks.run(native);
    return true;
}

nlohmann::ordered_json GameSession::dump() const {
    engine::Scene* running = engine_->scenes().running();
    engine::Size visible = engine_->view().visibleSize();
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["t"] = std::round(engine_->time() * 1e6) / 1e6;
    doc["frame"] = engine_->frame();
    doc["visible"] = nlohmann::ordered_json::array({visible.width, visible.height});
    doc["screen"] = screenClass(running);
    doc["scene"] = dumpScene(running);
    return doc;
}

bool GameSession::writeDump(const std::string& path, std::string& error) const {
    std::string text = dump().dump(1) + "\n";
    std::string why;
    if (!engine::FileSystem::writeAtomic(path, text.data(), text.size(), &why)) {
        error = "cannot write the scene dump " + quoteInput(path) + (why.empty() ? "" : ": " + why);
        return false;
    }
    return true;
}

bool GameSession::screenshot(const std::string& path, std::string& error) const {
    engine::Image frame = engine_->renderer().readFrame();
    if (frame.empty()) {
        error = std::string("the ") + engine_->renderer().name() + " renderer keeps no pixels (use --renderer gl)";
        return false;
    }
    if (!engine::savePng(path, frame)) {
        std::string why = engine::FileSystem::unwritableReason(path);
        error = "cannot write the screenshot " + quoteInput(path) + (why.empty() ? "" : ": " + why);
        return false;
    }
    return true;
}

}  // namespace host
