// An audio player that plays nothing and remembers every call, for tests:
// which effects were played (with loop, pitch, pan, gain and the id handed
// back), which were stopped, the music track and both volumes.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_player.h"

namespace engine {

class RecordingAudio : public AudioPlayer {
public:
    struct Call {
        enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume, Shutdown };
        Kind kind = Kind::PlayMusic;
        std::string file;   // PlayMusic, PlayEffect
        bool loop = false;  // PlayMusic, PlayEffect
        float pitch = 1, pan = 0, gain = 1;
        float value = 0;    // the volumes
        int id = 0;         // returned by PlayEffect; the one StopEffect named
    };
    struct Effect {
        int id = 0;
        std::string file;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        bool stopped = false;  // by stopEffect or stopAllEffects
    };

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVolume_; }
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effectsVolume_; }
    // Later calls are ignored and playEffect returns 0, as with a real device.
    void shutdown() override;

    // Every call in order.
    const std::vector<Call>& calls() const { return calls_; }
    // Every effect played, in order.
    const std::vector<Effect>& effects() const { return effects_; }
    // The effect with this id, or null.
    const Effect* effect(int id) const;
    // How often `file` was played as an effect.
    int timesPlayed(const std::string& file) const;
    // Looping effects not stopped yet (the ones still audible).
    std::vector<const Effect*> loopingEffects() const;
    // The music track playing ("" when none) and whether it loops.
    const std::string& music() const { return music_; }
    bool musicLoops() const { return musicLoop_; }
    bool isShutDown() const { return shutDown_; }
    void clear();

private:
    std::vector<Call> calls_;
    std::vector<Effect> effects_;
    std::string music_;
    bool musicLoop_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    int lastId_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
