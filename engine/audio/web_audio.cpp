/*
 * Passes each call to JavaScript functions that keep the audio graph in one object on Module.
 * Files are known there by numbers that sound() hands out and effects by ids from lastId_; in
 * both, 0 means none. A loaded sound is stored as a promise of its decoded buffer, and playing
 * waits on that promise, so C++ never blocks on decoding. The C++ side cleans the numbers it sends
 * and uses open_ to stay away from the object once it is closed.
 */
#include "engine/audio/web_audio.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// The browser's side lives in one object on the page: the context, the two
// buses, the decoded sounds by number and the sounding voices by id.
EM_JS(int, web_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const ctx = new Context();
    const bus = () => { const g = ctx.createGain(); g.connect(ctx.destination); return g; };
    Module.marigoldAudio = { ctx: ctx, music: bus(), effects: bus(), sounds: {}, voices: {}, musicVoice: null };
    // Sound may only start from a gesture of the player's.
    const resume = () => { if (ctx.state !== 'running') ctx.resume(); };
    for (const type of ['pointerdown', 'touchend', 'keydown'])
        window.addEventListener(type, resume, { capture: true });
    return 1;
});

// Leaves a promise under the number before it returns, so web_audio_play can wait on it straight
// away. Failures resolve to null instead of rejecting, and the play then ends silently.
EM_JS(void, web_audio_load, (int sound, const char* path), {
    const a = Module.marigoldAudio;
    let bytes;
    try {
        // The read from Emscripten's file system is synchronous and throws when the file cannot be
        // opened.
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        a.sounds[sound] = Promise.resolve(null);
        return;
    }
    // decodeAudioData takes the buffer over, so it gets a copy of its own.
    a.sounds[sound] = a.ctx.decodeAudioData(bytes.slice().buffer).catch(() => null);
});

// The voice exists at once, but its source only after decoding. A stop in between just marks the
// voice, and the waiting step sees the mark and starts nothing.
EM_JS(void, web_audio_play, (int id, int sound, int loop, float rate, float pan, float gain, int music), {
    const a = Module.marigoldAudio;
    const ctx = a.ctx;
    // A one-shot effect before the player's first touch would sound late, out of place.
    if (!music && !loop && ctx.state !== 'running') return;
    const voice = { source: null, stopped: false };
    if (music) {
        if (a.musicVoice) a.musicVoice.stop();
    } else {
        // Registered before the sound is ready, so that stopEffect can find it by id while it is
        // still decoding.
        a.voices[id] = voice;
    }
    voice.stop = () => {
        voice.stopped = true;
        if (voice.source) { try { voice.source.stop(); } catch (e) {} }
        if (!music) delete a.voices[id];
    };
    if (music) a.musicVoice = voice;
    a.sounds[sound].then((buffer) => {
        if (!buffer || voice.stopped) return;
        const source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        source.playbackRate.value = rate;
        let node = source;
        if (gain !== 1) {
            // Nodes are added only when needed, in the order source, gain, panner, bus; a plain
            // effect connects straight to its bus.
            const g = ctx.createGain();
            g.gain.value = gain;
            node.connect(g);
            node = g;
        }
        if (pan !== 0 && ctx.createStereoPanner) {
            // Where the browser has no stereo panner the sound plays unpanned.
            const p = ctx.createStereoPanner();
            p.pan.value = pan;
            node.connect(p);
            node = p;
        }
        node.connect(music ? a.music : a.effects);
        source.onended = () => { if (!music && a.voices[id] === voice) delete a.voices[id]; };
        voice.source = source;
        source.start();
    });
});

// A voice that ended or was dropped is no longer in the table, so its id is ignored.
EM_JS(void, web_audio_stop, (int id), {
    const v = Module.marigoldAudio.voices[id];
    if (v) v.stop();
});

EM_JS(void, web_audio_stop_music, (), {
    const a = Module.marigoldAudio;
    if (a.musicVoice) a.musicVoice.stop();
    a.musicVoice = null;
});

// Each stop deletes its voice from the table; Object.values has already copied the list, so the
// loop is not disturbed.
EM_JS(void, web_audio_stop_effects, (), {
    for (const v of Object.values(Module.marigoldAudio.voices)) v.stop();
});

EM_JS(void, web_audio_volume, (int music, float v), {
    const a = Module.marigoldAudio;
    (music ? a.music : a.effects).gain.value = v;
});

EM_JS(void, web_audio_close, (), {
    const a = Module.marigoldAudio;
    if (!a) return;
    a.ctx.close();
    Module.marigoldAudio = null;
});

// Web Audio refuses numbers that are not finite.
float within(float v, float lo, float hi, float otherwise) { return std::isfinite(v) ? std::clamp(v, lo, hi) : otherwise; }
// A volume of 1.7 becomes 1, while NaN or infinity becomes 0, which is silence.
float unit(float v) { return within(v, 0.0f, 1.0f, 0.0f); }

}  // namespace

std::unique_ptr<AudioPlayer> WebAudio::openOrSilent(Resolver resolve) {
    if (!web_audio_open()) return std::make_unique<SilentAudio>();
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<AudioPlayer>(new WebAudio(std::move(resolve)));
}

WebAudio::WebAudio(Resolver resolve) : resolve_(std::move(resolve)) {}

WebAudio::~WebAudio() { shutdown(); }

// The destructor calls this too; open_ lets the context be closed only once.
void WebAudio::shutdown() {
    if (!open_) return;
    open_ = false;
    web_audio_close();
}

int WebAudio::sound(const std::string& file) {
    auto it = sounds_.find(file);
    if (it != sounds_.end()) return it->second;
    std::string path = resolve_ ? resolve_(file) : file;
    // A missing file is remembered too, so it is not looked for on every play.
    int number = 0;
    if (!path.empty()) {
        // The map only grows, so its size plus one is a number not used before: with three names
        // known, missing ones included, the next file gets 4.
        number = int(sounds_.size()) + 1;
        web_audio_load(number, path.c_str());
    }
    sounds_[file] = number;
    return number;
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    if (!open_) return;
    // Stops the old track even when the new file turns out to be missing.
    web_audio_stop_music();
    // Music has no id of its own and passes 0. Its gain is 1 because the volume sits on the music
    // bus.
    if (int s = sound(file)) web_audio_play(0, s, loop, 1.0f, 0.0f, 1.0f, 1);
}

void WebAudio::stopMusic() {
    if (open_) web_audio_stop_music();
}

void WebAudio::setMusicVolume(float v) {
    // The getter returns the value as given; only the bus gets the clamped one.
    musicVolume_ = v;
    if (open_) web_audio_volume(1, unit(v));
}

int WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!open_) return 0;
    int s = sound(file);
    if (!s) return 0;
    constexpr float kSlowest = 0.25f, kFastest = 4.0f;
    // A pitch of 8 plays at 4 and a NaN pitch at 1. An id is returned even if the browser drops
    // the effect or cannot decode it, and stopping such an id does no harm.
    web_audio_play(++lastId_, s, loop, within(pitch, kSlowest, kFastest, 1.0f), within(pan, -1.0f, 1.0f, 0.0f),
                   unit(gain), 0);
    return lastId_;
}

void WebAudio::stopEffect(int id) {
    if (open_ && id > 0) web_audio_stop(id);
}

void WebAudio::stopAllEffects() {
    if (open_) web_audio_stop_effects();
}

void WebAudio::setEffectsVolume(float v) {
    effectsVolume_ = v;
    // The bus multiplies each voice's own gain: an effect of gain 0.5 on a bus at 0.5 sounds at
    // 0.25.
    if (open_) web_audio_volume(0, unit(v));
}

}  // namespace engine
