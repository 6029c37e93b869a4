/*
 * Plays nothing and keeps a list of the calls made and another of the effects started, so a caller
 * can look up what was asked for. Effect ids come from one rising counter that clear() leaves
 * alone, so an id is not handed out again after clearing. Once shutdown() has run, requests to
 * play, stop or change a volume leave no trace.
 */
#include "engine/audio/recording_audio.h"

namespace engine {

using Kind = RecordingAudio::Call::Kind;

namespace {
RecordingAudio::Call callOf(Kind kind, std::string file = "", bool loop = false) {
    RecordingAudio::Call c;
    c.kind = kind;
    c.file = std::move(file);
    c.loop = loop;
    return c;
}
}  // namespace

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    if (shutDown_) return;
    music_ = file;
    musicLoop_ = loop;
    calls_.push_back(callOf(Kind::PlayMusic, file, loop));
}

void RecordingAudio::stopMusic() {
    if (shutDown_) return;
    music_.clear();
    musicLoop_ = false;
    calls_.push_back(callOf(Kind::StopMusic));
}

void RecordingAudio::setMusicVolume(float v) {
    if (shutDown_) return;
    musicVolume_ = v;
    Call c = callOf(Kind::MusicVolume);
    c.value = v;
    calls_.push_back(c);
}

int RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // 0 is the interface's answer for an effect that could not be played, and no id is used up.
    if (shutDown_) return 0;
    int id = ++lastId_;
    effects_.push_back({id, file, loop, pitch, pan, gain});
    Call c = callOf(Kind::PlayEffect, file, loop);
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    c.id = id;
    calls_.push_back(c);
    return id;
}

void RecordingAudio::stopEffect(int id) {
    if (shutDown_) return;
    // A stopped effect is marked, not erased, so timesPlayed() still counts it. An unknown id
    // changes no effect but is still recorded as a call.
    for (auto& e : effects_)
        if (e.id == id) e.stopped = true;
    Call c = callOf(Kind::StopEffect);
    c.id = id;
    calls_.push_back(c);
}

void RecordingAudio::stopAllEffects() {
    if (shutDown_) return;
    for (auto& e : effects_) e.stopped = true;
    calls_.push_back(callOf(Kind::StopAllEffects));
}

void RecordingAudio::setEffectsVolume(float v) {
    if (shutDown_) return;
    effectsVolume_ = v;
    Call c = callOf(Kind::EffectsVolume);
    c.value = v;
    calls_.push_back(c);
}

void RecordingAudio::shutdown() {
    if (shutDown_) return;
    // Recorded before the flag is set; a second shutdown adds nothing.
    calls_.push_back(callOf(Kind::Shutdown));
    shutDown_ = true;
}

// The pointer leads into effects_, so it must not be kept past clear(). Null means the id is not
// in the list.
const RecordingAudio::Effect* RecordingAudio::effect(int id) const {
    for (auto& e : effects_)
        if (e.id == id) return &e;
    return nullptr;
}

int RecordingAudio::timesPlayed(const std::string& file) const {
    int n = 0;
    for (auto& e : effects_) n += e.file == file;
    return n;
}

std::vector<const RecordingAudio::Effect*> RecordingAudio::loopingEffects() const {
    std::vector<const Effect*> out;
    for (auto& e : effects_)
        if (e.loop && !e.stopped) out.push_back(&e);
    return out;
}

// Music, volumes and the shut-down flag stay as they are.
void RecordingAudio::clear() {
    calls_.clear();
    effects_.clear();
}

}  // namespace engine
