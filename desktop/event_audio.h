// Wraps an audio player and writes every call to the event log, so a headless
// run shows which sounds the game played.
#pragma once

#include <memory>

#include "engine/audio/audio_player.h"
#include "engine/platform/event_log.h"

namespace host {

class EventAudio : public engine::AudioPlayer {
public:
    EventAudio(std::unique_ptr<engine::AudioPlayer> inner, engine::EventLog& events)
        : inner_(std::move(inner)), events_(events) {}

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return inner_->musicVolume(); }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return inner_->effectsVolume(); }
    void shutdown() override;

private:
    std::unique_ptr<engine::AudioPlayer> inner_;
    engine::EventLog& events_;
};

}  // namespace host
