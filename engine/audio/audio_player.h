// The audio player the game talks to: one looping music track and any number
// of effects, each with an id. Implementations: SDL2_mixer, silent, recording.
#pragma once

#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual float musicVolume() const = 0;

    // Returns the effect's id (> 0), or 0 when it could not be played.
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                           float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float effectsVolume() const = 0;

    // Releases the device; later calls do nothing.
    virtual void shutdown() = 0;
};

// Plays nothing, remembers volumes and hands out ids: for machines with no device.
class SilentAudio : public AudioPlayer {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void setMusicVolume(float v) override { music_ = v; }
    float musicVolume() const override { return music_; }
    int playEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { effects_ = v; }
    float effectsVolume() const override { return effects_; }
    void shutdown() override {}

private:
    float music_ = 1, effects_ = 1;
    int lastId_ = 0;
};

}  // namespace engine
