// The facial spa's pages, its waiting clock and its end, by real touches:
// a finished pair slides the strip on after a pause, the clock's hands turn
// their rounds and touches come back 6.0 s after the clock opened, the level is
// reported the moment the last tool is done.
#include <cmath>

#include "tests/care/facial_spa_fixture.h"

namespace {

using namespace facial_spa_testing;

class PagesTest : public FacialSpaTest {
protected:
    double now() { return game->engine().time(); }
    void runTo(double t) {
        while (now() + 1e-9 < t) game->frames(1);
    }
    engine::Sprite* icon(int t) { return spa->toolIcons[size_t(t)]; }
    // Presses an icon and says whether it was picked; lets go again.
    bool picks(int tool) {
        press(at(icon(tool)));
        bool picked = spa->currentTool == tool;
        lift(at(icon(tool)));
        return picked;
    }
    // Carries the item of `from` toward `to` until `arrived` holds; true when it did.
    template <class Pred>
    bool carryUntil(engine::Node* from, Vec2 to, Pred arrived) {
        Vec2 start = at(from);
        press(start);
        for (int i = 1; i <= 12; ++i) {
            moveTo(start + (to - start) * (float(i) / 12));
            if (arrived()) return true;
        }
        lift(to);
        return false;
    }
};

class PageAdvanceTest : public PagesTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(PageAdvanceTest, AFinishedPairSlidesTheStripOnAfterAPause) {
    open(0, GetParam());
    const Vec2 home = spa->panelStrip->position();
    ASSERT_TRUE(layMask(d(), 1));
    EXPECT_FALSE(spa->panelStrip->isRunningActions());
    EXPECT_EQ(icon(1)->opacity(), 150);
    EXPECT_EQ(icon(2)->opacity(), 255);
    EXPECT_EQ(spa->pageIndex, 0);

    ASSERT_TRUE(washMask(d(), 2));
    const double t0 = now();
    EXPECT_EQ(spa->pageIndex, 1);
    // The pair is counted once: its first icon is marked.
    EXPECT_EQ(icon(1)->opacity(), 151);
    EXPECT_EQ(icon(2)->opacity(), 150);
    for (int t = 3; t <= spa_View::kTools; ++t) EXPECT_EQ(icon(t)->opacity(), t <= 4 ? 255 : 254) << "tool " << t;

    runTo(t0 + 0.55);
    EXPECT_EQ(spa->panelStrip->position(), home);
    runTo(t0 + 0.95);
    EXPECT_LT(spa->panelStrip->position().x, home.x);
    EXPECT_FALSE(picks(3)) << "touches wait for the slide";
    runTo(t0 + 1.15);
    EXPECT_EQ(spa->panelStrip->position(), Vec2(home.x - 768, home.y));
    // The new pair lines up with the face and lies on the panel.
    const engine::Size visible = game->engine().view().visibleSize();
    for (int t : {3, 4}) {
        Vec2 p = at(icon(t));
        EXPECT_TRUE(engine::Rect(0, 0, visible.width, visible.height).contains(p)) << "tool " << t;
        EXPECT_TRUE(spa->panelBackground->worldBoundingBox().contains(p)) << "tool " << t;
        EXPECT_NEAR(p.x, onScreen(icon(t)->position()).x, 0.01f);
    }
    EXPECT_TRUE(picks(3));
}

INSTANTIATE_TEST_SUITE_P(Windows, PageAdvanceTest,
                         ::testing::ValuesIn(kWindows), windowName);

TEST_F(PagesTest, EitherToolOfAPairMayComeFirst) {
    open(1);
    ASSERT_TRUE(dryFace(d(), 4));
    EXPECT_EQ(spa->pageIndex, 1);
    EXPECT_FALSE(spa->panelStrip->isRunningActions());
    ASSERT_TRUE(pluckBrows(d()));
    EXPECT_EQ(spa->pageIndex, 2);
    EXPECT_EQ(icon(3)->opacity(), 151);
    EXPECT_EQ(icon(4)->opacity(), 150);
    EXPECT_EQ(icon(5)->opacity(), 255);
}

TEST_F(PagesTest, TheCucumberClockTurnsItsHandsAndRunsAgainForNewSlices) {
    open(4);
    ASSERT_TRUE(carryUntil(spa->sliceIcons[0], eye(d(), true), [&] { return spa->sliceImage->tag() == 10; }));
    lift(eye(d(), true));
    EXPECT_EQ(spa->clockOverlay->tag(), 0);
    size_t from = mark();
    ASSERT_TRUE(carryUntil(spa->sliceIcons[1], eye(d(), false), [&] { return spa->clockOverlay->tag() == 1; }));
    const double t0 = now();
    auto clock = since(from, "sound").back();
    EXPECT_EQ(clock["file"], "Clock_Find_View.mp3");
    EXPECT_EQ(clock["loop"], true);

    // Each hand's forward turning, frame by frame, until the clock goes.
    double hour = 0, minute = 0, second = 0;
    float h0 = spa->hourHand->rotation(), m0 = spa->minuteHand->rotation(), s0 = spa->secondHand->rotation();
    auto forward = [](float from, float to) { return std::fmod(double(to) - from + 720.0, 360.0); };
    while (now() < t0 + 5.4) {
        game->frames(1);
        hour += forward(h0, spa->hourHand->rotation());
        minute += forward(m0, spa->minuteHand->rotation());
        second += forward(s0, spa->secondHand->rotation());
        h0 = spa->hourHand->rotation(), m0 = spa->minuteHand->rotation(), s0 = spa->secondHand->rotation();
        if (now() > t0 + 0.25 && now() < t0 + 0.3) {
            EXPECT_EQ(spa->clockOverlay->scale(), 1.0f);
        }
        if (std::fabs(now() - (t0 + 2.5)) < 0.009) {
            EXPECT_NEAR(spa->hourHand->rotation(), 15, 0.5);
        }
    }
    EXPECT_NEAR(hour, 30, 1e-3);
    EXPECT_NEAR(minute, 2 * 360, 1e-3);
    EXPECT_NEAR(second, 20 * 360, 1e-3);
    EXPECT_EQ(spa->clockOverlay->tag(), 1);

    // The clock closes at 5.5 s; touches wait until 0.5 s after it.
    runTo(t0 + 5.9);
    EXPECT_EQ(spa->clockOverlay->tag(), 0);
    EXPECT_EQ(spa->clockOverlay->scale(), 0);
    bool stopped = false;
    for (auto& e : since(from, "sound-stop")) stopped = stopped || e["id"] == clock["id"];
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(spa->doneFlags[10]);
    EXPECT_EQ(icon(10)->opacity(), 150);
    EXPECT_FALSE(picks(9));
    runTo(t0 + 6.1);
    EXPECT_TRUE(picks(9));

    // Back on the panel, the slices go on again and the clock runs again.
    runTo(t0 + 6.6);
    ASSERT_TRUE(spa->sliceIcons[0]->visible() && spa->sliceIcons[1]->visible());
    ASSERT_TRUE(carryUntil(spa->sliceIcons[0], eye(d(), true), [&] { return spa->sliceImage->tag() == 10; }));
    lift(eye(d(), true));
    ASSERT_TRUE(carryUntil(spa->sliceIcons[1], eye(d(), false), [&] { return spa->clockOverlay->tag() == 1; }));
    game->run(5.6);
    EXPECT_EQ(spa->hourHand->rotation(), 60);
    EXPECT_EQ(spa->pageIndex, 4);
}

// Finishing the last tool: the level is reported on that frame, its sound is
// not cut by the tool's own burst, and leaving at once keeps the progress.
TEST_F(PagesTest, TheLevelCountsTheMomentTheLastToolIsDone) {
    open(5);
    // The wiper dried the face on the page before; turning the page keeps it dry.
    EXPECT_EQ(spa->waterDrops->opacity(), 0);
    ASSERT_TRUE(holdHairBack(d()));
    EXPECT_EQ(storedLevel(), 1);
    EXPECT_FALSE(spa->nextButton->visible());

    ASSERT_TRUE(carryUntil(spa->padIcons[0], eye(d(), true), [&] { return spa->padCount == 1; }));
    lift(eye(d(), true));
    ASSERT_TRUE(carryUntil(spa->padIcons[1], eye(d(), false), [&] { return spa->clockOverlay->tag() == 1; }));
    size_t from = mark();
    for (int i = 0; i < 6 * 60 && storedLevel() != 3; ++i) game->frames(1);
    ASSERT_EQ(storedLevel(), 3);
    EXPECT_TRUE(spa->nextButton->visible());
    EXPECT_EQ(played(from, "Level_Over_Done.mp3"), 1);
    // Nothing silences it after it starts.
    auto events = game->engine().events().events();
    bool afterSound = false, cut = false;
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].value("type", "") == "sound" && events[i].value("file", "") == "Level_Over_Done.mp3")
            afterSound = true;
        else if (afterSound && events[i].value("type", "") == "sound-stop")
            cut = true;
    }
    EXPECT_FALSE(cut);

    d().back();
    ASSERT_TRUE(d().runUntilScreen("LevelScreen", 6));
    EXPECT_EQ(storedLevel(), 3);
    EXPECT_EQ(played(from, "Level_Over_Done.mp3"), 1);
}

TEST_F(PagesTest, TheEyePadsRestOnlyOnce) {
    open(5);
    ASSERT_TRUE(layPads(d()));
    d().run(1.0);  // both pads back on the panel
    for (engine::Sprite* pad : spa->padIcons) {
        EXPECT_TRUE(pad->visible());
        EXPECT_EQ(pad->opacity(), 150);
    }
    press(at(spa->padIcons[0]));
    EXPECT_EQ(spa->currentTool, 0);
    lift(at(spa->padIcons[0]));
}

}  // namespace
