// The application object: start-up, its replacement, background and
// foreground, the store seeding and the settings operations.
#include "game_fixture.h"

namespace {

class AppTest : public game_testing::GameTest {
protected:
    // The store as the next run would read it from disk.
    engine::KeyValueStore onDisk() const { return engine::KeyValueStore(eng->store().path()); }
};

TEST_F(AppTest, NativeStartLogsUnderMainAndANewAppReplacesTheOld) {
    makeEngine();
    game::nativeStart();
    engine::Application* first = engine::Application::current();
    // The cast gives null for a null pointer too, so this also shows that an application exists.
    ASSERT_NE(dynamic_cast<GameApp*>(first), nullptr);
    ASSERT_FALSE(services->entries.empty());
    EXPECT_EQ(services->entries[0].kind, "log");
    EXPECT_EQ(services->entries[0].a, "main");

    game::nativeStart();
    engine::Application* second = engine::Application::current();
    // The old app has been replaced, so first is used only for its address.
    EXPECT_NE(second, first);
    ASSERT_NE(dynamic_cast<GameApp*>(second), nullptr);
    // The replaced app leaves the audio player working for the new one.
    EXPECT_FALSE(audio->isShutDown());
    // The new app has to be able to launch and, one frame later, show the loading screen.
    ASSERT_TRUE(second->launch());
    step();
    EXPECT_EQ(screen(), "LoadingScreen");
}

struct Volumes {
    bool musicOn;
    float music, effects;  // after returning to the foreground
};

// Runs once for each Volumes value: the switch, and the volumes expected after the return.
class BackgroundTest : public game_testing::GameTest, public ::testing::WithParamInterface<Volumes> {};

TEST_P(BackgroundTest, BackgroundSilencesAndForegroundRestoresOnlyWithMusicOn) {
    launch();
    // Set after the launch and before going to the background, so the return sees the value under
    // test.
    isMusicOn = GetParam().musicOn;
    engine::Application& app = *engine::Application::current();

    app.enterBackground();
    EXPECT_FALSE(eng->loopRunning());
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
    // Effects go down to 0.001 rather than 0, unlike the music.
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.001f);
    // While the loop is stopped, ten steps must leave the frame count where it was.
    uint64_t frame = eng->frame();
    step(10);
    EXPECT_EQ(eng->frame(), frame);

    app.enterForeground();
    EXPECT_TRUE(eng->loopRunning());
    EXPECT_FLOAT_EQ(audio->musicVolume(), GetParam().music);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), GetParam().effects);
    step();
    // Exactly one more: the ten steps made in the background are not caught up.
    EXPECT_EQ(eng->frame(), frame + 1);
}

// With music on, the return brings back 0.1 and 0.5. With it off, both volumes stay as they were
// in the background.
INSTANTIATE_TEST_SUITE_P(Music, BackgroundTest,
                         ::testing::Values(Volumes{true, 0.1f, 0.5f}, Volumes{false, 0.0f, 0.001f}));

TEST_F(AppTest, FirstLaunchSeedsTheStoreAndFlushesIt) {
    launch();
    // A second store over the same path sees only what was flushed, so these checks cover the
    // write to disk as well.
    engine::KeyValueStore disk = onDisk();
    EXPECT_TRUE(disk.getBool("isGameLaunchFirstTime"));
    EXPECT_TRUE(disk.getBool("isMusicOn"));
    EXPECT_TRUE(disk.getBool("isSoundOn"));
    EXPECT_EQ(disk.getInt("CompleteLevel"), 1);
    EXPECT_EQ(disk.getInt("IS_Rate_Done"), 0);
    // A missing number also reads as 0, so has is needed to show that the 0 was really stored.
    EXPECT_TRUE(disk.has("IS_Rate_Done"));
    EXPECT_EQ(disk.getInt("Hint_Counter"), 2);
    EXPECT_TRUE(disk.getBool("SoundOn"));
}

TEST_F(AppTest, ASecondLaunchKeepsProgressAndStartsWithTheSwitchesOn) {
    launch();
    // Each number differs from its first-launch value of 1, 0 or 2, so seeding the store again
    // would show.
    eng->store().setInt("CompleteLevel", 7);
    eng->store().setInt("IS_Rate_Done", 1);
    eng->store().setInt("Hint_Counter", 0);
    eng->store().setBool("isMusicOn", false);
    eng->store().setBool("SoundOn", false);
    // The next launch reads from disk, so changes that were not flushed would be lost.
    eng->store().flush();

    // The next run of the game: a new engine over the same files.
    isMusicOn = isSoundOn = true;
    launch();
    // Fetched after the launch, because the store belongs to the new engine.
    engine::KeyValueStore& store = eng->store();
    EXPECT_EQ(store.getInt("CompleteLevel"), 7);
    EXPECT_EQ(store.getInt("IS_Rate_Done"), 1);
    EXPECT_EQ(store.getInt("Hint_Counter"), 0);
    EXPECT_FALSE(store.getBool("isMusicOn"));
    EXPECT_TRUE(store.getBool("SoundOn"));  // written on every launch
    EXPECT_TRUE(isMusicOn);                 // the stored switch is not read back
    EXPECT_TRUE(isSoundOn);
}

struct Completion {
    int stored;  // -1: no value stored yet
    int level;
    int expected;
};

class LevelCompleteTest : public game_testing::GameTest, public ::testing::WithParamInterface<Completion> {};

// The expected value is the larger of the stored level and level + 1: 3 stored and 5 completed
// give 6, while 7 stored and 6 completed stay at 7.
TEST_P(LevelCompleteTest, RaisesTheStoredLevelAndFlushes) {
    makeEngine();
    const Completion& c = GetParam();
    // -1 skips the write, leaving the key absent.
    if (c.stored >= 0) eng->store().setInt("CompleteLevel", c.stored);
    // Flushed beforehand, so a changed value on disk can only come from the flush inside
    // levelComplete.
    eng->store().flush();
    GameApp::levelComplete(c.level);
    EXPECT_EQ(eng->store().getInt("CompleteLevel"), c.expected);
    EXPECT_EQ(engine::KeyValueStore(eng->store().path()).getInt("CompleteLevel"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelCompleteTest,
                         ::testing::Values(Completion{3, 5, 6},    // raised past a gap
                                           Completion{6, 2, 6},    // never lowered
                                           Completion{6, 6, 7},    // equal counts as reached
                                           Completion{7, 6, 7},    // one above: nothing
                                           Completion{1, 1, 2},    // the first level
                                           Completion{-1, 14, 15}  // nothing stored reads 0
                                           ));

// The state passed to both setters, and the two volumes expected afterwards.
struct Switch {
    bool on;
    float music, effects;
};

class SwitchTest : public game_testing::GameTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(SwitchTest, MusicAndSoundStatusSetGlobalsStoreAndVolumes) {
    makeEngine();
    const Switch& s = GetParam();
    // Starts from the opposite state, so a setter that did nothing would fail.
    isMusicOn = isSoundOn = !s.on;
    GameApp::setMusicStatus(s.on);
    GameApp::setSoundStatus(s.on);
    EXPECT_EQ(isMusicOn, s.on);
    EXPECT_EQ(isSoundOn, s.on);
    EXPECT_EQ(eng->store().getBool("isMusicOn"), s.on);
    EXPECT_EQ(eng->store().getBool("isSoundOn"), s.on);
    // In the off case a missing switch could pass for a stored false, so its presence is checked
    // too.
    EXPECT_TRUE(eng->store().has("isMusicOn"));
    EXPECT_FLOAT_EQ(audio->musicVolume(), s.music);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), s.effects);
}

// Off mutes the music completely but leaves effects at 0.001, the same levels as in the
// background.
INSTANTIATE_TEST_SUITE_P(OnOff, SwitchTest, ::testing::Values(Switch{true, 0.1f, 0.5f}, Switch{false, 0.0f, 0.001f}));

}  // namespace
