// One run of the game on the desktop: builds the engine from the options,
// wires the host's services, audio and event log, starts the game and steps
// frames at the fixed 1/60 s step. The headless runner drives it from a
// script; a windowed host drives it from its own loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "desktop/frame_stats.h"
#include "desktop/host_services.h"
#include "desktop/options.h"
#include "desktop/renderer_factory.h"
#include "engine/audio/audio_player.h"
#include "engine/input/input_dispatcher.h"
#include "engine/platform/engine.h"

namespace host {

// One input a session sent to the game: a touch phase, a key or a host
// callback, with the frame count when it was sent (a touch or key reaches the
// game in the next frame; a callback runs at once).
struct SentInput {
    enum class Kind { Touch, Key, Host };
    Kind kind = Kind::Touch;
    uint64_t frame = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 at;
    int keyCode = 0;
    std::string host;  // the callback's script name
};

class GameSession {
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;

    // `audio` is what plays sounds (null: silent); every call is logged either way.
    explicit GameSession(Options options, RendererFactory renderers = makeRenderer,
                         std::unique_ptr<engine::AudioPlayer> audio = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Creates the engine and starts the game: nativeStart, context attributes,
    // launch. False with a message in `error` when any of it fails.
    bool start(std::string& error);
    bool started() const { return started_; }

    // One frame at the fixed step (timed, while figures are kept).
    void stepFrame();
    bool quitRequested() const { return engine_->quitRequested(); }

    // Input goes to the queue and reaches the game in the next frame.
    void touch(engine::TouchPhase phase, engine::Vec2 location);
    void key(int keyCode);

    // Runs the game's handler for a host callback given by its script name
    // ("reward-success"); logs it either way. False for an unknown name.
    bool hostCallback(const std::string& scriptName);
    // Hears every input sent through touch, key and hostCallback (a recording
    // of a run can be written out as a script that plays it again).
    std::function<void(const SentInput&)> onSent;

    // The running scene with the game time, frame and visible size.
    nlohmann::ordered_json dump() const;
    bool writeDump(const std::string& path, std::string& error) const;
    // Saves the last frame as PNG; fails with a renderer that keeps no pixels.
    bool screenshot(const std::string& path, std::string& error) const;

    // Keeps per-screen frame figures from now on (from the start when the
    // options name a stats file).
    void keepStats();
    // Null unless figures are kept.
    const FrameStats* stats() const { return stats_.get(); }
    bool writeStats(const std::string& path, std::string& error) const;

    engine::Engine& engine() { return *engine_; }
    HostServices& services() { return *services_; }
    const Options& options() const { return options_; }

private:
    void wireEvents();

    Options options_;
    RendererFactory renderers_;
    std::unique_ptr<engine::AudioPlayer> audio_;
    HostServices* services_ = nullptr;  // owned by the engine
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<FrameStats> stats_;
    uint64_t scenesEntered_ = 0;
    bool started_ = false;
};

}  // namespace host
