// What the frame does on the level screens: Next hidden until the level is
// done, the completion effect once per visit, leaving by Next, Menu and the
// back key, More, the appreciation sounds, touch gating across screens and the
// reward poll.
#include "engine/particles/particle_emitter.h"
#include "engine/platform/random.h"
#include "frame_fixture.h"
#include "game/bridge/HelperClass.h"
#include "game/kit/LevelFrame.h"
#include "game/styling/CataloguePanel.h"

namespace {

// The expected outcome of finishing one level screen. Finishing stores level + 1 under
// CompleteLevel, so MakeupScreen with level 9 leaves 10 there, and its Next then sets route 17.
struct Level {
    int route;
    const char* screen;
    int level;      // reported on completion
    int nextRoute;  // where Next leads
};

// The rows form a chain through nextRoute: route 14 leads to 4, 17, 5, 6 and then 8, with levels
// 8, 9, 10, 11 and 12 on the way. Route 13 leads to 12, which has no row here. Moving a level in
// the game therefore touches its own row and the one before it.
const Level kLevels[] = {
    {4, "MakeupScreen", 9, 17},       {5, "DressupScreen", 11, 6},     {6, "GDressupScreen", 12, 8},
    {13, "HDecorationScreen", 6, 12}, {14, "LDecorationScreen", 8, 4}, {17, "KamerbandhScreen", 10, 5},
};

class FrameTest : public frame_testing::ScreenTest {
protected:
    // A failed ASSERT inside open() returns from open() alone, so this still runs the second and
    // looks the layer up. Tests that depend on the frame assert on the returned pointer
    // themselves.
    LevelFrame* openLevel(int route, const std::string& screen) {
        open(route, screen);
        // Past the catalogue's opening touch gate.
        game->run(1.0);
        return layer<LevelFrame>();
    }
    // Counts the completion effects among the frame's direct children, told apart from other
    // emitters by their plist. The comparison adds 0 or 1, and emitters nested deeper are not
    // seen.
    int finales(LevelFrame* f) {
        int n = 0;
        for (auto& c : f->children())
            if (auto* e = dynamic_cast<engine::ParticleEmitter*>(c.get())) n += e->file() == "full_clean.plist";
        return n;
    }
    // Both checks matter: the screen name alone would miss a screen that was left and entered
    // again within the time, while the event log shows the new start.
    bool stillOn(const std::string& screen, double seconds) {
        size_t m = mark();
        game->run(seconds);
        return eventsSince(m, "scene").empty() && game->screen() == screen;
    }
};

class LevelTest : public FrameTest, public ::testing::WithParamInterface<Level> {};

// Follows one visit from the hidden Next to leaving. The order matters, since the second
// completion must come before the tap that ends the visit.
TEST_P(LevelTest, NextShowsOnceTheLevelIsDoneReportsItOnceAndLeadsOn) {
    const Level& l = GetParam();
    launch();
    LevelFrame* f = openLevel(l.route, l.screen);
    ASSERT_NE(f, nullptr);

    // Hidden, Next's place does not leave.
    engine::Vec2 next = GameDriver::center(f->nextButton);
    // Tapping by coordinates, not by button, lets the very same touch be repeated after
    // completion, so that what differs is the state of Next and not the place touched.
    game->tap(next);
    EXPECT_TRUE(stillOn(l.screen, 1.0));
    EXPECT_FALSE(f->isCompleteShown);

    size_t m = mark();
    // later() also runs the frame, so the handler has finished by the time the checks below read
    // its results.
    later([f] { f->displayCompletePopup(); });
    EXPECT_TRUE(f->nextButton->visible());
    EXPECT_TRUE(f->isCompleteShown);
    EXPECT_EQ(eng().store().getInt("CompleteLevel"), l.level + 1);
    // Comparing the whole list requires exactly one sound, not merely that this one is among those
    // played.
    EXPECT_EQ(soundsSince(m), std::vector<std::string>{"Partica_1.mp3"});
    ASSERT_EQ(finales(f), 1);
    for (auto& c : f->children())
        if (auto* e = dynamic_cast<engine::ParticleEmitter*>(c.get()); e && e->file() == "full_clean.plist") {
            // The position is the centre of the 640 by 1136 window that launch() opens by default,
            // so the fixed numbers hold only for that shape.
            EXPECT_EQ(e->localZ(), 101);
            EXPECT_EQ(e->position(), engine::Vec2(320, 568));
        }

    // A second completion reports nothing (even where the store would take
    // it) and makes no second finale.
    eng().store().setInt("CompleteLevel", 0);
    m = mark();
    later([f] { f->displayCompletePopup(); });
    // Without the reset a second report would go unnoticed, as it would write the same value
    // again, such as 10 over 10 for MakeupScreen.
    EXPECT_EQ(eng().store().getInt("CompleteLevel"), 0);
    EXPECT_TRUE(soundsSince(m).empty());
    EXPECT_EQ(finales(f), 1);

    m = mark();
    game->tap(next);
    EXPECT_EQ(sceneName, l.nextRoute);
    EXPECT_EQ(game->screen(), "LoadingScreen");
    // Only the first sound is pinned, so sounds that follow the tap do not matter here.
    EXPECT_EQ(soundsSince(m).front(), "tap_sound.mp3");
}

// Each way out needs a visit of its own, so the screen is opened twice, with the level map in
// between.
TEST_P(LevelTest, MenuAndTheBackKeyLeaveForTheLevelMap) {
    const Level& l = GetParam();
    launch();
    LevelFrame* f = openLevel(l.route, l.screen);
    ASSERT_NE(f, nullptr);
    size_t m = mark();
    game->tap(f->menuButton);
    EXPECT_EQ(game->screen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 2);
    std::vector<std::string> lines;
    for (auto& e : eventsSince(m, "log")) lines.push_back(e.value("text", ""));
    // The log must hold these two lines, in this order, and nothing else since the mark. Any extra
    // log output during the tap fails the test.
    EXPECT_EQ(lines, (std::vector<std::string>{"Widget::TouchEventType::BEGAN", "Widget::TouchEventType::ENDED"}));

    // Waiting for the map shows that route 2 really arrives there, and lets the first departure
    // finish before open() starts another. From here on f belongs to the finished visit and is not
    // used again.
    ASSERT_TRUE(game->runUntilScreen("LevelScreen"));
    openLevel(l.route, l.screen);
    game->back();
    EXPECT_EQ(game->screen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 2);
}

// The screen name serves as the test name and must be unique, so a second row for the same screen
// would need its route added to the name.
INSTANTIATE_TEST_SUITE_P(Screens, LevelTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(FrameTest, MoreOpensTheStorePageAndTheScreenStays) {
    launch();
    LevelFrame* f = openLevel(4, "MakeupScreen");
    size_t m = mark();
    game->tap(f->moreButton);
    auto links = eventsSince(m, "link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].value("url", ""), HelperClass::moreGamesLink);
    EXPECT_EQ(soundsSince(m), std::vector<std::string>{"tap_sound.mp3"});
    // Read straight after the tap, while the button's own animation is still running.
    EXPECT_TRUE(f->moreButton->isRunningActions());
    EXPECT_TRUE(stillOn("MakeupScreen", 1.0));
}

// A seed whose first draw is (or is not) the silent one of Appri_Sound.
uint32_t seedWhere(bool silent) {
    // Tries seeds 1, 2, 3 and so on until the first draw fits. A draw whose low three bits are 7
    // is silent and 0 to 6 play, so about one seed in eight is silent and the search ends quickly.
    // The mask has to match the one Appri_Sound uses.
    for (uint32_t s = 1;; ++s) {
        engine::Random r(s);
        if (((r.next32() & 7) == 7) == silent) return s;
    }
}

TEST_F(FrameTest, AppreciationCutsThePreviousSoundEvenOnTheSilentDraw) {
    launch();
    LevelFrame* f = openLevel(4, "MakeupScreen");
    // Seeding and calling in one handler keeps other frame code from drawing in between, which
    // would shift the draw the seed was chosen for.
    auto appreciate = [&](bool silent) {
        size_t m = mark();
        later([&] {
            eng().random().seed(seedWhere(silent));
            f->Appri_Sound();
        });
        return std::make_pair(eventsSince(m, "sound-stop"), eventsSince(m, "sound"));
    };

    auto [stops1, sounds1] = appreciate(false);
    ASSERT_EQ(sounds1.size(), 1u);
    // rfind with position 0 is a starts-with test: any of the appreciation files will do.
    EXPECT_EQ(sounds1[0].value("file", "").rfind("appritation_", 0), 0u);
    int first = sounds1[0].value("id", 0);
    EXPECT_EQ(f->appriSoundId, unsigned(first));

    auto [stops2, sounds2] = appreciate(true);
    EXPECT_TRUE(sounds2.empty());
    // The silent draw plays nothing, yet the sound from the first call must still be stopped, by
    // the id logged when it started.
    ASSERT_EQ(stops2.size(), 1u);
    EXPECT_EQ(stops2[0].value("id", 0), first);

    auto [stops3, sounds3] = appreciate(false);
    ASSERT_EQ(sounds3.size(), 1u);
    EXPECT_EQ(f->appriSoundId, unsigned(sounds3[0].value("id", 0)));
}

struct Hop {
    int route;
    const char* screen;
    bool backLeaves;  // else it asks for the exit dialog
};

class TouchGateTest : public FrameTest, public ::testing::WithParamInterface<Hop> {};

// Switches touches off on one screen and expects the next to start with them on. The back key is
// the probe: ignored while input is off, working after the change.
TEST_P(TouchGateTest, TouchesOffForGoodAreOnAgainOnTheNextScreen) {
    launch();
    LevelFrame* f = openLevel(4, "MakeupScreen");
    later([f] { f->setToucheOff(0); });
    EXPECT_FALSE(eng().input().enabled());
    game->back();
    EXPECT_TRUE(stillOn("MakeupScreen", 3.0));

    // This works with touches off because open() replaces the scene from a posted handler and
    // needs no tap.
    open(GetParam().route, GetParam().screen);
    EXPECT_TRUE(eng().input().enabled());
    size_t m = mark();
    game->back();
    if (GetParam().backLeaves) EXPECT_EQ(game->screen(), "LoadingScreen");
    else EXPECT_EQ(eventsSince(m, "host-call").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(NextScreens, TouchGateTest,
                         ::testing::Values(Hop{2, "LevelScreen", true}, Hop{5, "DressupScreen", true},
                                           Hop{1, "Main_Scrren", false}),
                         [](const auto& info) { return std::string(info.param.screen); });

// One answer of the host to the reward request and the state it leads to. A result of -1 goes with
// a poll that has ended, 0 with one still waiting.
struct Reward {
    const char* callback;  // nullptr: the host says nothing
    bool unlocked;
    bool polling;  // after 2 s
    int result;    // the bridge's result by then
};

class RewardTest : public FrameTest, public ::testing::WithParamInterface<Reward> {};

TEST_P(RewardTest, ThePollActsOnTheBridgesResult) {
    const Reward& r = GetParam();
    launch();
    open(4, "MakeupScreen");
    game->run(1.0);
    auto* s = layer<CatalogueScreen>();
    ASSERT_TRUE(s->isLocked(1, 2));
    engine::Node* cell = s->itemLists[1]->item(1);
    // The tap below takes the first child, and front() on an empty list is undefined, so the test
    // stops here if there is none.
    ASSERT_FALSE(cell->children().empty());

    size_t m = mark();
    game->tap(cell->children().front().get());
    auto calls = eventsSince(m, "host-call");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("method", ""), "showAdmobRewardAd");
    EXPECT_TRUE(s->isScheduled("startRewardVideo"));

    if (r.callback) {
        // Asserted so that a callback name the session rejects stops the test here, not as a
        // puzzling lock state later.
        ASSERT_TRUE(game->session().hostCallback(r.callback));
    }
    game->run(2.0);
    EXPECT_EQ(s->isScheduled("startRewardVideo"), r.polling);
    EXPECT_EQ(HelperClass::getInstance()->rewardResult, r.result);
    // At first the even items are locked and the odd ones free. After a failed or closed ad 2, 4,
    // 6, 8 and 10 stay locked; after success none do, so one reward frees the whole category and
    // not just the tapped item.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s->isLocked(1, i), i % 2 == 0 && !r.unlocked) << "item " << i;
    // Only the category on offer is unlocked.
    EXPECT_TRUE(s->isLocked(2, 2));

    if (r.polling) {
        // Still waiting: a late reward unlocks all the same.
        game->session().hostCallback("reward-success");
        game->run(1.0);
        EXPECT_FALSE(s->isScheduled("startRewardVideo"));
        EXPECT_FALSE(s->isLocked(1, 2));
    }
    EXPECT_EQ(game->screen(), "MakeupScreen");
}

INSTANTIATE_TEST_SUITE_P(Results, RewardTest,
                         ::testing::Values(Reward{"reward-success", true, false, -1},
                                           Reward{"reward-failed", false, false, -1},
                                           Reward{"reward-close", false, false, -1},
                                           Reward{nullptr, false, true, 0}),
                         [](const auto& info) {
                             // A std::string cannot be built from a null pointer, so the silent
                             // host gets a name of its own. Dashes are then replaced because
                             // GoogleTest names take only letters, digits and underscores:
                             // reward-close becomes reward_close.
                             std::string n = info.param.callback ? info.param.callback : "none";
                             for (char& c : n) if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
