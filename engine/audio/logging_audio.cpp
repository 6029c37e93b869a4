#include "engine/audio/logging_audio.h"

#include <cmath>

#include "engine/platform/engine.h"
#include "engine/platform/event_log.h"

namespace engine {

namespace {

void log(const char* type, nlohmann::json event = nlohmann::json::object()) {
    // Without an engine (a player made before it, or after) there is nowhere to write.
    if (Engine* e = Engine::current()) e->events().record(type, std::move(event));
}

// The same checks for every player, silent ones too, so a headless run notices
// a sound file that is not there.
void checkSound(const std::string& file) {
    if (Engine* e = Engine::current(); e && !file.empty() && e->files().resolve(file).empty())
        e->reportAsset(file, "missing sound");
}

// Volumes are floats: 0.001f is logged as 0.001, not 0.0010000000474974513.
double rounded(float v) { return std::round(double(v) * 1e6) / 1e6; }

}  // namespace

LoggingAudio::LoggingAudio(std::unique_ptr<AudioPlayer> inner)
    : inner_(inner ? std::move(inner) : std::make_unique<SilentAudio>()) {}

void LoggingAudio::playMusic(const std::string& file, bool loop) {
    inner_->playMusic(file, loop);
    log("music", {{"file", file}, {"loop", loop}});
    checkSound(file);
}

void LoggingAudio::stopMusic() {
    inner_->stopMusic();
    log("music-stop");
}

void LoggingAudio::setMusicVolume(float v) {
    inner_->setMusicVolume(v);
    log("volume", {{"which", "music"}, {"value", rounded(v)}});
}

int LoggingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    int id = inner_->playEffect(file, loop, pitch, pan, gain);
    log("sound", {{"file", file}, {"loop", loop}, {"id", id}});
    checkSound(file);
    return id;
}

void LoggingAudio::stopEffect(int id) {
    inner_->stopEffect(id);
    log("sound-stop", {{"id", id}});
}

void LoggingAudio::stopAllEffects() {
    inner_->stopAllEffects();
    log("sound-stop", {{"id", "all"}});
}

void LoggingAudio::setEffectsVolume(float v) {
    inner_->setEffectsVolume(v);
    log("volume", {{"which", "effects"}, {"value", rounded(v)}});
}

}  // namespace engine
