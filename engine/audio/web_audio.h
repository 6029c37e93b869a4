// The audio player in a browser: Web Audio, with MP3 and the other formats
// decoded by the browser itself. A sound is decoded once, on its first play,
// in the background; an effect or track asked for before its sound is ready
// starts when it is, unless it was stopped meanwhile. Music and effects each
// have a bus whose gain is their volume, so a volume change reaches what is
// sounding. Pan runs from -1 (left) to 1 (right); pitch is the playback rate.
// Browsers keep sound off until the player first touches the page: until then
// nothing is heard, and effects asked for meanwhile are dropped.
//
//   auto audio = WebAudio::openOrSilent(resolve);   // SilentAudio without Web Audio
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_player.h"

namespace engine {

class WebAudio : public AudioPlayer {
public:
    // Turns a sound's name into a file path ("" when there is no such file).
    using Resolver = std::function<std::string(const std::string&)>;

    // The Web Audio player, or SilentAudio where the browser has no Web Audio.
    static std::unique_ptr<AudioPlayer> openOrSilent(Resolver resolve);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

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

private:
    explicit WebAudio(Resolver resolve);
    // The browser's number for the sound of `file`, 0 when there is no such file.
    int sound(const std::string& file);

    Resolver resolve_;
    bool open_ = true;
    float musicVolume_ = 1, effectsVolume_ = 1;
    int lastId_ = 0;
    std::unordered_map<std::string, int> sounds_;
};

}  // namespace engine
