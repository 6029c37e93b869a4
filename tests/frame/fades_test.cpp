// How long each way of leaving a screen fades: the level map's icons, Home and
// back key, the home screen's Play, a level's Next, Menu and back key, and the
// henna chooser's design all take 0.5 s, the loading screen hands over at
// once. The old screen goes on the first frame at or after the fade's end,
// not before.
#include <functional>

#include "frame_fixture.h"
#include "game/kit/LevelFrame.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/Main_Scrren.h"
#include "tests/support/players/henna_players.h"

namespace {

class LeavingTest;

struct Leaving {
    const char* name;
    // Gets to the screen to leave and returns how to leave it.
    std::function<std::function<void()>(LeavingTest&)> arrive;
    const char* next;
    int route;   // the loading screen's route code; -1: straight to `next`
    int frames;  // of the fade, at 60 frames a second
};

class LeavingTest : public frame_testing::ScreenTest, public ::testing::WithParamInterface<Leaving> {
public:
    GameDriver& d() { return *game; }
    LevelScreen* openMap() {
        open(2, "LevelScreen");
        game->run(1.2);  // the glide to the level played last
        return layer<LevelScreen>();
    }
    LevelFrame* openLevel(int route, const std::string& screen) {
        open(route, screen);
        game->run(1.0);  // the screen's intro
        return layer<LevelFrame>();
    }
    Main_Scrren* openHome() {
        EXPECT_TRUE(game->runUntilScreen("Main_Scrren"));
        game->run(2.5);  // Play takes a touch once the screen has settled
        return layer<Main_Scrren>();
    }
    // Runs `fn` inside the next frame, where the game's own handlers run.
    void inFrame(std::function<void()> fn) { later(std::move(fn)); }

    // After `leave`, waits for the next screen to start and returns how many
    // frames the screen before it stayed on; -1 when no screen came.
    int framesTheOldScreenStays(const std::function<void()>& leave, const std::string& next) {
        size_t m = mark();
        leave();
        for (int i = 0; i < 5 * 60 && eventsSince(m, "scene").empty(); ++i) game->frames(1);
        auto entered = eventsSince(m, "scene");
        if (entered.empty()) return -1;
        EXPECT_EQ(entered.front().value("screen", ""), next);
        const double start = entered.front().value("t", 0.0);
        while (eng().scenes().inTransition()) {
            EXPECT_NE(eng().scenes().outgoing(), nullptr);
            game->frames(1);
        }
        return int((now() - start) * 60 + 0.5);
    }
};

constexpr int kHalfSecond = 30;

const Leaving kLeavings[] = {
    {"MapIcon",
     [](LeavingTest& t) -> std::function<void()> {
         LevelScreen* m = t.openMap();
         return [&t, m] { t.d().tap(m->levelPager->page(size_t(selectedMainLevel1 - 1))); };
     },
     "LoadingScreen", 15, kHalfSecond},
    {"MapHome",
     [](LeavingTest& t) -> std::function<void()> {
         LevelScreen* m = t.openMap();
         return [&t, m] { t.d().tap(m->homeButton); };
     },
     "LoadingScreen", 1, kHalfSecond},
    {"MapBackKey",
     [](LeavingTest& t) -> std::function<void()> {
         t.openMap();
         return [&t] { t.d().back(); };
     },
     "LoadingScreen", 1, kHalfSecond},
    {"HomePlay",
     [](LeavingTest& t) -> std::function<void()> {
         Main_Scrren* h = t.openHome();
         return [&t, h] { t.d().tap(h->playButton); };
     },
     "LevelScreen", -1, kHalfSecond},
    {"LevelNext",
     [](LeavingTest& t) -> std::function<void()> {
         LevelFrame* f = t.openLevel(17, "KamerbandhScreen");
         t.inFrame([f] { f->displayCompletePopup(); });
         return [&t, f] { t.d().tap(f->nextButton); };
     },
     "LoadingScreen", 5, kHalfSecond},
    {"LevelMenu",
     [](LeavingTest& t) -> std::function<void()> {
         LevelFrame* f = t.openLevel(17, "KamerbandhScreen");
         return [&t, f] { t.d().tap(f->menuButton); };
     },
     "LoadingScreen", 2, kHalfSecond},
    {"LevelBackKey",
     [](LeavingTest& t) -> std::function<void()> {
         t.openLevel(17, "KamerbandhScreen");
         return [&t] { t.d().back(); };
     },
     "LoadingScreen", 2, kHalfSecond},
    {"WeddingNext",
     [](LeavingTest& t) -> std::function<void()> {
         LevelFrame* f = t.openLevel(7, "WeddingScreen");
         t.inFrame([f] { f->nextButton->setVisible(true); });
         return [&t, f] { t.d().tap(f->nextButton); };
     },
     "LoadingScreen", 2, kHalfSecond},
    {"HennaDesign",
     [](LeavingTest& t) -> std::function<void()> {
         t.openLevel(11, "HMahendiSelectionScreen");
         return [&t] { t.d().tap(henna_play::designThumbnail(t.d(), 1)); };
     },
     "HMahendiScreen", -1, kHalfSecond},
    // The loading screen's own hand-over, 2.5 s after it starts, is at once.
    {"LoadingScreen",
     [](LeavingTest& t) -> std::function<void()> {
         t.openLevel(17, "KamerbandhScreen");
         return [&t] { t.d().back(); };
     },
     "LevelScreen", 2, 0},
};

TEST_P(LeavingTest, TheOldScreenStaysForTheFadeAndGoesOnItsLastFrame) {
    const Leaving& l = GetParam();
    launch();
    std::function<void()> leave = l.arrive(*this);
    ASSERT_FALSE(HasFatalFailure());
    if (l.frames == 0) {
        // Through the loading screen first; the hand-over is what is timed.
        leave();
        ASSERT_TRUE(game->runUntilScreen("LoadingScreen"));
        leave = [] {};
    }
    EXPECT_EQ(framesTheOldScreenStays(leave, l.next), l.frames);
    if (l.route >= 0) {
        EXPECT_EQ(sceneName, l.route);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest, ::testing::ValuesIn(kLeavings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
