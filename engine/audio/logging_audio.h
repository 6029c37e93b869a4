// Forwards every call to another audio player and writes it to the engine's
// event log: "sound" {file, loop, id}, "sound-stop" {id, or "all"},
// "music" {file, loop}, "music-stop", "volume" {which: "music"|"effects", value}.
#pragma once

#include <memory>

#include "engine/audio/audio_player.h"

namespace engine {

class LoggingAudio : public AudioPlayer {
public:
    explicit LoggingAudio(std::unique_ptr<AudioPlayer> inner);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return inner_->musicVolume(); }
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return inner_->effectsVolume(); }
    void shutdown() override { inner_->shutdown(); }

    AudioPlayer& inner() { return *inner_; }

private:
    std::unique_ptr<AudioPlayer> inner_;
};

}  // namespace engine
