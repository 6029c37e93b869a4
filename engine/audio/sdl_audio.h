// The audio player on SDL2_mixer: MP3, WAV and OGG effects and one looping
// music track. Each effect gets a mixing channel of its own; when all are busy
// the channel set grows, so no effect is dropped for want of one. Pitch is not
// supported by the mixer and is ignored. Pan runs from -1 (left) to 1 (right).
//
//   auto audio = SdlAudio::openOrSilent(resolve, &note);   // SilentAudio without a device
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_player.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudio : public AudioPlayer {
public:
    // Turns a sound's name into a file path ("" when there is no such file).
    using Resolver = std::function<std::string(const std::string&)>;

    // Opens the default audio device; null with the reason in `error` when there is none.
    static std::unique_ptr<SdlAudio> open(Resolver resolve, std::string& error);
    // The SDL player, or SilentAudio when no device opens. `note` (if given) gets
    // why it is silent, or that MP3 cannot be decoded.
    static std::unique_ptr<AudioPlayer> openOrSilent(Resolver resolve, std::string* note = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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
    void shutdown() override;

    // Whether the mixer can decode MP3 (checked when the device opens).
    bool mp3Supported() const { return mp3_; }
    // Mixing channels allocated now, and effects still sounding.
    int channels() const { return static_cast<int>(playing_.size()); }
    int playingEffects();

private:
    struct Playing {
        int id = 0;  // 0: the channel is free
        float gain = 1;
    };
    explicit SdlAudio(Resolver resolve);
    Mix_Chunk* chunk(const std::string& file);
    int startOnFreeChannel(Mix_Chunk* chunk, int loops);
    void reapFinished();
    int mixVolume(float gain) const;

    Resolver resolve_;
    bool open_ = false;
    bool mp3_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    int lastId_ = 0;
    std::vector<Playing> playing_;  // by channel
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    _Mix_Music* music_ = nullptr;
};

}  // namespace engine
