/*
 * Decorates another audio player: each command goes to the wrapped player first and is then
 * recorded as an event. The volume getters bypass the log and read the wrapped player directly, so
 * no volume is kept here.
 */
#include "desktop/event_audio.h"

#include <cmath>

namespace host {

namespace {
// Volumes are floats; 0.1f reads better in the log as 0.1.
double rounded(float v) { return std::round(double(v) * 1e6) / 1e6; }
}  // namespace

void EventAudio::playMusic(const std::string& file, bool loop) {
    inner_->playMusic(file, loop);
    events_.record("music", {{"file", file}, {"loop", loop}});
}

void EventAudio::stopMusic() {
    inner_->stopMusic();
    events_.record("music_stop");
}

void EventAudio::setMusicVolume(float v) {
    inner_->setMusicVolume(v);
    // Widened to double, 0.1f is about 0.1000000015; rounding to six decimals brings back 0.1.
    events_.record("volume", {{"channel", "music"}, {"value", rounded(v)}});
}

int EventAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The inner player has to run first because it hands out the id, which lets a later sound_stop
    // be matched to this sound.
    int id = inner_->playEffect(file, loop, pitch, pan, gain);
    events_.record("sound", {{"file", file}, {"loop", loop}, {"id", id}});
    return id;
}

void EventAudio::stopEffect(int id) {
    inner_->stopEffect(id);
    events_.record("sound_stop", {{"id", id}});
}

void EventAudio::stopAllEffects() {
    inner_->stopAllEffects();
    events_.record("sound_stop", {{"all", true}});
}

void EventAudio::setEffectsVolume(float v) {
    inner_->setEffectsVolume(v);
    events_.record("volume", {{"channel", "effects"}, {"value", rounded(v)}});
}

void EventAudio::shutdown() {
    inner_->shutdown();
    events_.record("audio_shutdown");
}

}  // namespace host
