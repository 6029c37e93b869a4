// The home screen's timing: Play and the two-second lock, the sound switch's
// own short lock, the rate pop-up once per run, and the back key under it.
#include "frame_fixture.h"
#include "game/app/GameApp.h"
#include "game/bridge/HelperClass.h"
#include "game/menus/Main_Scrren.h"

namespace {

constexpr int kRatePopupTag = 6470;

class HomeTest : public frame_testing::ScreenTest {
protected:
    // Launches and waits for the home screen; returns it with `created` set to
    // the game time of its creation.
    Main_Scrren* home() {
        if (!game) launch();
        EXPECT_TRUE(game->runUntilScreen("Main_Scrren"));
        created = enteredAt("Main_Scrren");
        return layer<Main_Scrren>();
    }
    // Touches `node` so that the touch reaches the screen `at` seconds after its creation.
    void tapAt(double at, const engine::Node* node) {
        runTo(created + at - 1.0 / 60);
        game->tap(node);
    }
    bool popupShown(Main_Scrren* h) { return h->childByTag(kRatePopupTag) != nullptr; }

    double created = 0;
};

struct PlayCase {
    double at;  // seconds after creation
    bool leaves;
};

class PlayTest : public HomeTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTest, PlayWorksOnceTheScreenHasSettled) {
    Main_Scrren* h = home();
    size_t m = mark();
    tapAt(GetParam().at, h->playButton);
    runTo(created + 6);
    auto scenes = eventsSince(m, "scene");
    if (!GetParam().leaves) {
        EXPECT_TRUE(scenes.empty());
        EXPECT_FALSE(h->goPending);
        return;
    }
    // Straight to the map, without the loading screen, one second after the touch.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].value("screen", ""), "LevelScreen");
    EXPECT_NEAR(scenes[0].value("t", 0.0) - created, GetParam().at + 1.0, 0.02);
    EXPECT_EQ(soundsSince(m).front(), "Partica_1.mp3");
}

INSTANTIATE_TEST_SUITE_P(Times, PlayTest,
                         ::testing::Values(PlayCase{0.5, false}, PlayCase{1.5, false}, PlayCase{2.5, true}));

TEST_F(HomeTest, TwoQuickTouchesOnTheSoundSwitchChangeItOnce) {
    Main_Scrren* h = home();
    ASSERT_TRUE(isMusicOn);
    size_t m = mark();
    tapAt(2.5, h->soundButton);
    tapAt(2.7, h->soundButton);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_EQ(h->soundButton->pictureFile(), "mainscreen_Sound_Off.png");
    EXPECT_EQ(soundsSince(m), std::vector<std::string>{"tap_sound.mp3"});
    EXPECT_FALSE(eng().store().getBool("isMusicOn"));

    // The lock is short: a touch after 0.4 s switches back.
    tapAt(3.0, h->soundButton);
    EXPECT_TRUE(isMusicOn);
    EXPECT_EQ(h->soundButton->pictureFile(), "mainscreen_Sound_On.png");
    EXPECT_TRUE(eng().store().getBool("isMusicOn"));
}

TEST_F(HomeTest, TheRatePopupComesAtFourAndAHalfSecondsOncePerRun) {
    Main_Scrren* h = home();
    runTo(created + 4.45);
    EXPECT_FALSE(popupShown(h));
    runTo(created + 4.55);
    ASSERT_TRUE(popupShown(h));

    // While it shows, the other buttons do nothing; Close takes it away.
    size_t m = mark();
    game->tap(h->soundButton);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(popupShown(h));
    game->tap(h->popupCloseButton);
    EXPECT_FALSE(popupShown(h));
    EXPECT_EQ(soundsSince(m), std::vector<std::string>{"tap_sound.mp3"});
    EXPECT_EQ(eng().store().getInt("IS_Rate_Done"), 0);

    // Home again in the same run: no pop-up.
    open(1, "Main_Scrren");
    h = home();
    runTo(created + 8);
    EXPECT_FALSE(popupShown(h));
}

TEST_F(HomeTest, RatingFromThePopupIsRememberedAcrossRuns) {
    Main_Scrren* h = home();
    runTo(created + 4.6);
    ASSERT_TRUE(popupShown(h));
    size_t m = mark();
    game->tap(h->popupRateButton);
    EXPECT_FALSE(popupShown(h));
    auto links = eventsSince(m, "link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].value("url", ""), HelperClass::rateLink);
    EXPECT_EQ(eng().store().getInt("IS_Rate_Done"), 1);
    EXPECT_EQ(eventsSince(m, "store-flush").size(), 1u);

    // A new run (the flag of this run set again) sees the stored answer.
    isRateShow = true;
    open(1, "Main_Scrren");
    h = home();
    runTo(created + 6);
    EXPECT_FALSE(popupShown(h));
}

TEST_F(HomeTest, TheBackKeyUnderThePopupStillAsksForTheExitDialog) {
    Main_Scrren* h = home();
    runTo(created + 4.6);
    ASSERT_TRUE(popupShown(h));
    size_t m = mark();
    game->back();
    auto calls = eventsSince(m, "host-call");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("method", ""), "showExitPop");
    EXPECT_TRUE(popupShown(h));
    EXPECT_EQ(game->screen(), "Main_Scrren");
}

}  // namespace
