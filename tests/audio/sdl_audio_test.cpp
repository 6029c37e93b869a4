// The SDL2_mixer player on SDL's dummy device (no sound card needed): ids,
// channels that grow instead of dropping effects, stop one / stop all, volumes,
// the looping music, MP3 decoding, and the silent fall-back without a device.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/audio/sdl_audio.h"
#include "tests/support/skip.h"

namespace {

using engine::SdlAudio;

// MARIGOLD_SOURCE_DIR must come from the build as a string literal, so the assets are found
// whatever folder the test runs from.
const std::string kAssets = std::string(MARIGOLD_SOURCE_DIR) + "/assets/";

// A mono 16-bit WAV of `ms` milliseconds of a quiet tone.
void writeWav(const std::string& path, int ms) {
    // 40 ms gives 22050 * 40 / 1000 = 882 samples. The product is an int, so lengths beyond about
    // 97 seconds would overflow.
    const int rate = 22050, samples = rate * ms / 1000;
    // Both writers copy the value's bytes in host order, which fits WAV's little-endian fields
    // only on a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, then 2 bytes a sample.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    // The sign flips every 25 samples, so a full wave takes 50: a square wave of 22050 / 50 = 441
    // Hz.
    for (int i = 0; i < samples; ++i) u16(o, static_cast<uint16_t>((i / 25) % 2 ? 800 : -800));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the player opens, since SDL picks its driver when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("marigold-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        writeWav((dir_ / "short.wav").string(), 40);
        writeWav((dir_ / "long.wav").string(), 2000);
        std::string error;
        audio_ = SdlAudio::open(
            [this](const std::string& name) {
                // The temporary folder is searched first, so a generated file wins over an asset
                // of the same name.
                for (auto p : {dir_ / name, std::filesystem::path(kAssets + name)})
                    if (std::filesystem::exists(p)) return p.string();
                return std::string();
            },
            error);
        if (!audio_) MARIGOLD_SKIP(error);
    }
    void TearDown() override {
        // The player goes first, while the files and the dir_ its lookup reads still exist.
        audio_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, DecodesMp3) {
    EXPECT_TRUE(audio_->mp3Supported());
    EXPECT_GT(audio_->playEffect("Clock_Find_View.mp3"), 0);
}

TEST_F(SdlAudioTest, EffectsGetNewIdsAndMissingFilesNone) {
    int a = audio_->playEffect("long.wav");
    int b = audio_->playEffect("long.wav", false, 1.0f, -1.0f, 0.5f);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(audio_->playEffect("no-such-sound.mp3"), 0);
    EXPECT_EQ(audio_->playingEffects(), 2);
}

TEST_F(SdlAudioTest, ChannelsGrowSoNoEffectIsDropped) {
    int before = audio_->channels();
    std::vector<int> ids;
    // Looping keeps the early effects busy while later ones start, so three times the opening
    // channel count cannot fit without growth.
    for (int i = 0; i < 3 * before; ++i) ids.push_back(audio_->playEffect("long.wav", true));
    for (int id : ids) EXPECT_GT(id, 0);
    EXPECT_GE(audio_->channels(), 3 * before);
    EXPECT_EQ(audio_->playingEffects(), 3 * before);
}

TEST_F(SdlAudioTest, StopOneAndStopAll) {
    int a = audio_->playEffect("long.wav", true);
    int b = audio_->playEffect("long.wav", true);
    audio_->playEffect("long.wav", true);
    audio_->stopEffect(b);
    EXPECT_EQ(audio_->playingEffects(), 2);
    audio_->stopEffect(b);     // already stopped
    audio_->stopEffect(4711);  // never given out
    EXPECT_EQ(audio_->playingEffects(), 2);
    audio_->stopAllEffects();
    EXPECT_EQ(audio_->playingEffects(), 0);
    // This id went stale with stopAllEffects; stopping it must not keep the next effect from
    // starting.
    audio_->stopEffect(a);
    EXPECT_GT(audio_->playEffect("long.wav"), 0);
}

TEST_F(SdlAudioTest, FinishedEffectsFreeTheirChannels) {
    int first = audio_->channels();
    for (int i = 0; i < first; ++i) audio_->playEffect("short.wav");
    // The deadline turns a channel that never frees into a failed check instead of a hang.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio_->playingEffects() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(audio_->playingEffects(), 0);
    // The freed channels are used again: no growth for the next round.
    for (int i = 0; i < first; ++i) EXPECT_GT(audio_->playEffect("short.wav"), 0);
    EXPECT_EQ(audio_->channels(), first);
}

TEST_F(SdlAudioTest, VolumesReachTheMixer) {
    audio_->setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.5f);
    // Passing -1 asks SDL2_mixer for the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio_->playEffect("long.wav", true, 1.0f, 0.0f, 0.5f);
    // Set after the effect has started, so the new volume has to reach a channel already playing:
    // 128 * 0.5 * 0.5 = 32.
    audio_->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.5f);
    // The only busy channel plays at gain x effects volume.
    int loudest = 0;
    for (int ch = 0; ch < audio_->channels(); ++ch)
        if (Mix_Playing(ch)) loudest = std::max(loudest, Mix_Volume(ch, -1));
    EXPECT_EQ(loudest, MIX_MAX_VOLUME / 4);
}

TEST_F(SdlAudioTest, MusicLoopsUntilStopped) {
    audio_->playMusic("Clock_Find_View.mp3", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Music is already stopped here, so a 0 afterwards shows that the missing file started
    // nothing.
    audio_->playMusic("no-such-music.mp3", true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioTest, AfterShutdownNothingPlays) {
    audio_->shutdown();
    EXPECT_EQ(audio_->playEffect("long.wav"), 0);
    // These last two calls have no check of their own; they only have to return after the
    // shutdown.
    audio_->stopAllEffects();
    audio_->playMusic("Clock_Find_View.mp3", true);
}

TEST(SdlAudioNoDevice, PlaysSilently) {
    // The variable stays set for the whole process; the fixture's SetUp puts "dummy" back before
    // each of its tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string note;
    auto audio = SdlAudio::openOrSilent([](const std::string& n) { return n; }, &note);
    ASSERT_NE(dynamic_cast<engine::SilentAudio*>(audio.get()), nullptr);
    EXPECT_NE(note.find("silently"), std::string::npos);
    // The silent player still hands out a positive id, though no such file was provided.
    EXPECT_GT(audio->playEffect("x.mp3"), 0);
    audio->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.25f);
}

}  // namespace
