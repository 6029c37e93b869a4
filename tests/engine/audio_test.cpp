// The recording audio player and the logging decorator.
#include <gtest/gtest.h>

#include "engine/audio/logging_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/platform/engine.h"
#include "engine/platform/event_log.h"

using namespace engine;

// Calls two audio players and compares what they kept with what was asked of them. The first test
// uses one RecordingAudio from start to end, so its later expectations depend on the calls before
// them. The second puts such a player inside a LoggingAudio and reads both ends: the inner player
// for the forwarding, the engine's event log for the entries.
TEST(RecordingAudio, RemembersEffectsStopsAndMusic) {
    RecordingAudio a;
    int tap = a.playEffect("tap_sound.mp3");
    int clock = a.playEffect("Clock_Find_View.mp3", true, 1.5f, -0.5f, 0.25f);
    int water = a.playEffect("water.mp3", true);
    EXPECT_EQ(tap, 1);
    EXPECT_EQ(clock, 2);
    const auto* c = a.effect(clock);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->file, "Clock_Find_View.mp3");
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->pitch, 1.5f);
    EXPECT_EQ(c->pan, -0.5f);
    EXPECT_EQ(c->gain, 0.25f);

    ASSERT_EQ(a.loopingEffects().size(), 2u);
    a.stopEffect(clock);
    ASSERT_EQ(a.loopingEffects().size(), 1u);
    EXPECT_EQ(a.loopingEffects()[0]->id, water);
    a.stopAllEffects();
    EXPECT_TRUE(a.loopingEffects().empty());
    a.playEffect("tap_sound.mp3");
    // Stopping does not erase the history: the count takes in the tap from before stopAllEffects
    // and the one after it.
    EXPECT_EQ(a.timesPlayed("tap_sound.mp3"), 2);

    a.playMusic("bg.mp3", true);
    a.setMusicVolume(0);
    a.setEffectsVolume(0.001f);
    EXPECT_EQ(a.music(), "bg.mp3");
    EXPECT_TRUE(a.musicLoops());
    EXPECT_EQ(a.musicVolume(), 0);
    EXPECT_EQ(a.effectsVolume(), 0.001f);
    a.stopMusic();
    EXPECT_EQ(a.music(), "");

    using K = RecordingAudio::Call::Kind;
    std::vector<K> kinds;
    for (auto& call : a.calls()) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::PlayEffect, K::PlayEffect, K::PlayEffect, K::StopEffect, K::StopAllEffects,
                                     K::PlayEffect, K::PlayMusic, K::MusicVolume, K::EffectsVolume, K::StopMusic}));
    EXPECT_EQ(a.calls()[3].id, clock);

    a.shutdown();
    // A refused effect gets 0, which no started one has here, as ids begin at 1. It is not
    // recorded either, so Shutdown stays the last call.
    EXPECT_EQ(a.playEffect("late.mp3"), 0);
    EXPECT_EQ(a.calls().back().kind, K::Shutdown);
}

TEST(LoggingAudio, ForwardsAndWritesTheEventLog) {
    EngineConfig cfg;
    cfg.storeFile = "";
    Engine e(cfg, nullptr, nullptr, nullptr);
    auto rec = std::make_unique<RecordingAudio>();
    // Taken before the move, which leaves rec null; valid while the decorator lives.
    auto* inner = rec.get();
    LoggingAudio audio(std::move(rec));

    int id = audio.playEffect("tap_sound.mp3", true);
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.playMusic("bg.mp3", true);
    audio.stopMusic();
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.001f);

    EXPECT_EQ(inner->effects().size(), 1u);
    EXPECT_EQ(audio.effectsVolume(), 0.001f);
    const auto& ev = e.events().events();
    ASSERT_EQ(ev.size(), 7u);
    EXPECT_EQ(ev[0]["type"], "sound");
    EXPECT_EQ(ev[0]["file"], "tap_sound.mp3");
    EXPECT_EQ(ev[0]["loop"], true);
    EXPECT_EQ(ev[0]["id"], id);
    EXPECT_EQ(ev[1]["type"], "sound-stop");
    EXPECT_EQ(ev[1]["id"], id);
    EXPECT_EQ(ev[2]["id"], "all");
    EXPECT_EQ(ev[3]["type"], "music");
    EXPECT_EQ(ev[3]["file"], "bg.mp3");
    EXPECT_EQ(ev[4]["type"], "music-stop");
    EXPECT_EQ(ev[5]["which"], "music");
    EXPECT_EQ(ev[5]["value"], 0.5);
    EXPECT_EQ(ev[6]["which"], "effects");
    // The float 0.001f widened to double is about 0.00100000005, so this equality holds only if
    // the logged value is rounded.
    EXPECT_EQ(ev[6]["value"], 0.001);
}
