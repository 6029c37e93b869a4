/*
 * Plays sounds through SDL_mixer. An effect's name is resolved and loaded once into chunks_, then
 * started on a mixer channel; the slot of playing_ at that channel's index keeps the id handed to
 * the caller and the effect's gain. Stopping by id and changing the volume both work by scanning
 * those slots. The audio thread only raises a flag, and finished slots are cleared later, on the
 * caller's thread. Playback calls check open_ before they touch the mixer, so after shutdown they
 * do nothing.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// The set starts at 16 channels and doubles when full: 32, 64 and so on up to kMostChannels.
constexpr int kFirstChannels = 16;
// Past this a new effect is refused (returns 0) rather than growing without end.
constexpr int kMostChannels = 1024;

// The mixer's device is one per process and its finished-channel callback
// carries no user pointer, so the flag it raises lives beside it. The callback
// runs on the audio thread and may call no mixer function: it only sets this.
std::atomic<bool> channelFinished{false};

// Relaxed order is enough because the flag carries no data with it: reapFinished asks the mixer
// itself which channels have stopped.
void onChannelFinished(int) { channelFinished.store(true, std::memory_order_relaxed); }

}  // namespace

SdlAudio::SdlAudio(Resolver resolve) : resolve_(std::move(resolve)) {}

std::unique_ptr<SdlAudio> SdlAudio::open(Resolver resolve, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // The result is a bit mask of the decoders that loaded. A missing one does not fail the open;
    // it only shows in mp3_.
    int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 1024 sample frames at 44100 Hz is about 23 ms of sound per buffer.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> a(new SdlAudio(std::move(resolve)));
    a->open_ = true;
    a->mp3_ = (decoders & MIX_INIT_MP3) != 0 || Mix_HasChunkDecoder("MP3") == SDL_TRUE;
    a->playing_.resize(size_t(Mix_AllocateChannels(kFirstChannels)));
    // The flag outlives any one player, so a value left by an earlier one is cleared before the
    // callback is installed.
    channelFinished = false;
    Mix_ChannelFinished(onChannelFinished);
    return a;
}

std::unique_ptr<AudioPlayer> SdlAudio::openOrSilent(Resolver resolve, std::string* note) {
    std::string error;
    auto a = open(std::move(resolve), error);
    if (!a) {
        if (note) *note = error + "; playing silently";
        return std::make_unique<SilentAudio>();
    }
    // Without a problem the note is emptied, so text the caller had in it does not linger.
    if (note) *note = a->mp3Supported() ? "" : "the audio mixer cannot decode MP3";
    return a;
}

SdlAudio::~SdlAudio() { shutdown(); }

// Runs once: the destructor calls it again, and open_ makes that second call return. Playback is
// halted before the music and chunks are freed, and the device closes after them.
void SdlAudio::shutdown() {
    if (!open_) return;
    open_ = false;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    playing_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Effect gain and effects volume multiply, each clamped first: 0.5 and 0.5 give 0.25, which is 32
// of MIX_MAX_VOLUME's 128.
int SdlAudio::mixVolume(float gain) const {
    float v = std::clamp(gain, 0.0f, 1.0f) * std::clamp(effectsVolume_, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// ---- music ---------------------------------------------------------------

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!open_) return;
    // The old track goes first, so a name that cannot be resolved or loaded leaves silence, not
    // the previous music.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    std::string path = resolve_ ? resolve_(file) : file;
    if (path.empty()) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return;
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(musicVolume_, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

// The track stays loaded in music_ until the next playMusic or shutdown frees it.
void SdlAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudio::setMusicVolume(float v) {
    // Kept as given, and clamped only on its way to the mixer; playMusic applies it again to a new
    // track.
    musicVolume_ = v;
    if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// ---- effects ---------------------------------------------------------------

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = resolve_ ? resolve_(file) : file;
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    // A missing file is remembered too, so it is not looked for on every play.
    chunks_[file] = c;
    return c;
}

void SdlAudio::reapFinished() {
    // The flag is taken down before the scan, so a channel that finishes during the scan raises it
    // again for the next call.
    if (!channelFinished.exchange(false, std::memory_order_relaxed)) return;
    for (size_t ch = 0; ch < playing_.size(); ++ch)
        if (playing_[ch].id && !Mix_Playing(static_cast<int>(ch))) playing_[ch] = {};
}

int SdlAudio::startOnFreeChannel(Mix_Chunk* c, int loops) {
    int ch = Mix_PlayChannel(-1, c, loops);
    if (ch >= 0) return ch;
    // Every channel is busy: grow the set and play on one of the new ones.
    int have = static_cast<int>(playing_.size());
    if (have >= kMostChannels) return -1;
    // The old size is also the index of the first new channel: growing from 16 to 32 adds 16 to
    // 31, and the sound starts on 16.
    int now = Mix_AllocateChannels(std::min(kMostChannels, std::max(kFirstChannels, have * 2)));
    playing_.resize(size_t(now));
    return Mix_PlayChannel(have, c, loops);
}

int SdlAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    if (!open_) return 0;
    reapFinished();
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    // Mix_PlayChannel counts extra repeats, so 0 plays once, where Mix_PlayMusic takes 1 for that.
    int ch = startOnFreeChannel(c, loop ? -1 : 0);
    if (ch < 0 || size_t(ch) >= playing_.size()) return 0;
    // A channel keeps the volume of its last effect, so it is set on each play.
    Mix_Volume(ch, mixVolume(gain));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and pan 0 leaves
    // both at 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(ch, left, right);
    // A channel the mixer handed out again had finished: its old id is over.
    playing_[size_t(ch)] = {++lastId_, gain};
    return lastId_;
}

// An id that is no longer in any slot matches nothing, so stopping an effect twice is harmless.
void SdlAudio::stopEffect(int id) {
    if (!open_ || id <= 0) return;
    for (size_t ch = 0; ch < playing_.size(); ++ch) {
        if (playing_[ch].id != id) continue;
        playing_[ch] = {};
        Mix_HaltChannel(static_cast<int>(ch));
        return;
    }
}

void SdlAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& p : playing_) p = {};
}

void SdlAudio::setEffectsVolume(float v) {
    effectsVolume_ = v;
    if (!open_) return;
    // Each effect's own gain is mixed in again, so their relative loudness survives the change.
    for (size_t ch = 0; ch < playing_.size(); ++ch)
        if (playing_[ch].id) Mix_Volume(static_cast<int>(ch), mixVolume(playing_[ch].gain));
}

int SdlAudio::playingEffects() {
    if (!open_) return 0;
    reapFinished();
    int n = 0;
    for (size_t ch = 0; ch < playing_.size(); ++ch)
        if (playing_[ch].id && Mix_Playing(static_cast<int>(ch))) ++n;
    return n;
}

}  // namespace engine
