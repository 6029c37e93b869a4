// The ceremony: the clock while the paste rests, the shower's 51 washing
// moves, a cancelled touch, and (on GL) the hand's stroke starting where the
// finger lands.
#include <algorithm>
#include <cmath>

#include "desktop/renderer_factory.h"
#include "tests/ceremonies/haldi_fixture.h"
#include "tests/support/skip.h"

namespace {

using namespace haldi_testing;

// The clock from 0.6 s to 2.6 s after the paste is on, its hands turning;
// no touch until the shower is in place at 3 s.
TEST_F(HaldiTest, TheClockShowsWhileThePasteRestsAndTouchesWaitForTheShower) {
    HaldiScreen* s = game->open(9);
    game->toCeremony();
    game->rubPasteOn();
    Since t(game->d());
    t.at(0.55);
    EXPECT_EQ(s->clockLayer->scaleX(), 0);
    t.at(0.65);
    EXPECT_EQ(s->clockLayer->scaleX(), 1);
    t.at(2.55);
    EXPECT_EQ(s->clockLayer->scaleX(), 1);
    t.at(2.65);
    EXPECT_EQ(s->clockLayer->scaleX(), 0);
    EXPECT_FLOAT_EQ(s->hourHand->rotation(), 30);
    EXPECT_FLOAT_EQ(s->minuteHand->rotation(), 360);
    EXPECT_FLOAT_EQ(s->secondHand->rotation(), 360);
    // The bowl and the hand have left to the left.
    EXPECT_EQ(s->handIcon->position(), Vec2(-320, 100));
    EXPECT_EQ(s->bowl->position(), Vec2(-320, 100));

    t.at(2.9);
    EXPECT_FALSE(game->d().engine().input().enabled());
    EXPECT_TRUE(s->showerIcon->isRunningActions());
    t.at(3.05);
    EXPECT_TRUE(game->d().engine().input().enabled());
    EXPECT_EQ(s->showerIcon->position(), Vec2(320, 100));
    game->down(game->at(s->showerIcon));
    EXPECT_EQ(s->held.tool(), HaldiScreen::kShower);
    EXPECT_EQ(game->soundIds("Shower.mp3", true).size(), 1u);
}

// The shower washes 130 units above the finger, 5 of opacity a move over a
// point: the 50th move leaves a trace of paste, the 51st finishes the level.
TEST_F(HaldiTest, TheShowerWashesThePasteOffInFiftyOneMoves) {
    HaldiScreen* s = game->open(9);
    game->toCeremony();
    game->rubPasteOn();
    game->pickShower();
    constexpr float kReach = 130;
    // The finger itself on the lowest point of the bride: nothing lies 130 above it.
    Vec2 lowest = s->pathPoints.points()[31];
    game->move(game->onPlay(lowest));
    game->move(game->onPlay(lowest + Vec2{1, 0}));
    EXPECT_EQ(s->haldiOverlay->opacity(), 255);

    Vec2 under = s->pathPoints.points().front() - Vec2{0, kReach};
    for (int i = 1; i <= 50; ++i) game->move(game->onPlay(under + Vec2{float(i % 2), 0}));
    EXPECT_EQ(s->haldiOverlay->opacity(), 5);
    EXPECT_EQ(s->pathPoints.size(), 33u);  // the shower takes no point away
    EXPECT_FALSE(s->nextButton->visible());
    EXPECT_EQ(game->completeLevelWrites(), 1);
    int shower = game->soundIds("Shower.mp3", true).back();
    EXPECT_FALSE(game->stopped(shower));

    game->move(game->onPlay(under + Vec2{1, 0}));
    EXPECT_EQ(s->haldiOverlay->opacity(), 0);
    EXPECT_EQ(s->held.tool(), HaldiScreen::kNoTool);
    EXPECT_TRUE(game->stopped(shower));
    EXPECT_TRUE(s->nextButton->visible());
    EXPECT_TRUE(s->finaleEmitter->isActive());
    EXPECT_EQ(game->completeLevelValues().back(), 4);
    EXPECT_FALSE(game->d().engine().input().enabled());
    game->d().run(1.05);
    EXPECT_TRUE(game->d().engine().input().enabled());
    EXPECT_EQ(s->showerIcon->position(), Vec2(-320, 100));
}

// A touch the system takes away lifts the tool as a finger would: it goes
// home, its loop sound stops, nothing more is rubbed; what was covered stays.
TEST_F(HaldiTest, ACancelledTouchPutsTheHandDownAndKeepsItsPoints) {
    HaldiScreen* s = game->open(9);
    game->toCeremony();
    game->down(game->at(s->handIcon));
    ASSERT_EQ(s->held.tool(), HaldiScreen::kHaldiHand);
    const Vec2 home{320, 100};
    for (int i = 0; i < 5; ++i) game->move(game->onPlay(s->pathPoints.points().front()));
    ASSERT_EQ(s->pathPoints.size(), 28u);
    int rub = game->soundIds("rub.mp3", true).back();
    Vec2 finger = game->onPlay(s->pathPoints.points().front());
    game->cancel(finger);

    EXPECT_EQ(s->held.tool(), HaldiScreen::kNoTool);
    EXPECT_FALSE(s->held.held());
    EXPECT_TRUE(game->stopped(rub));
    EXPECT_FALSE(game->d().engine().input().enabled());
    game->d().run(0.4);
    EXPECT_EQ(s->heldHand->position(), home);
    EXPECT_FALSE(s->heldHand->visible());
    EXPECT_TRUE(s->handIcon->visible());
    // A finger over the points without the hand covers nothing.
    game->d().drag(finger, finger + Vec2{5, 5}, 4);
    EXPECT_EQ(s->pathPoints.size(), 28u);
    // Taken up again, the hand goes on from where it was.
    ASSERT_NE(haldi_play::waitFor(game->d(), {"HG_Hand.png"}), nullptr);
    game->down(game->at(s->handIcon));
    EXPECT_EQ(s->held.tool(), HaldiScreen::kHaldiHand);
    game->move(game->onPlay(s->pathPoints.points().front()));
    EXPECT_EQ(s->pathPoints.size(), 27u);
}

TEST_F(HaldiTest, ACancelledTouchSendsTheIngredientHome) {
    HaldiScreen* s = game->open(9);
    game->waitForIngredient(1);
    engine::Sprite* held = s->heldIngredients[1];
    const Vec2 home = held->position();
    game->down(game->at(s->ingredientIcons[1]));
    game->move(game->at(s->ingredientIcons[1]) + Vec2{0, 120});
    game->cancel(game->at(s->ingredientIcons[1]) + Vec2{0, 120});
    EXPECT_EQ(s->held.tool(), HaldiScreen::kNoTool);
    game->d().run(0.4);
    EXPECT_EQ(held->position(), home);
    EXPECT_FALSE(held->visible());
    EXPECT_TRUE(s->ingredientIcons[1]->visible());
    // Dragged over the bowl now, the empty finger pours nothing.
    game->d().drag(game->at(s->mixingBowl) + Vec2{0, -200}, game->at(s->mixingBowl), 4);
    EXPECT_TRUE(game->d().engine().input().enabled());
    EXPECT_TRUE(game->soundIds("HG_1_Tool.mp3", true).empty());
}

// The canvas erased by the hand's first move: only along the way the finger
// went from where it landed, nothing on a line in from the layer's origin.
TEST(HaldiStroke, TheFirstMoveErasesOnlyTheWayTheFingerWent) {
    std::string error;
    if (!host::makeRenderer({"gl", {64, 64}, {}}, error)) MARIGOLD_SKIP("no GL renderer: " + error);
    game_testing::resetGameGlobals();
    // A small window of the design's shape: the canvas keeps its 640 x 1136
    // pixels, the frames on the way are cheap to draw.
    HaldiGame game({160, 284}, "gl");
    HaldiScreen* s = game.open(9);
    game.toCeremony();
    const engine::Image before = s->eraseCanvas->readPixels();

    // Landing on the hand icon, one quick move onto the bride's lowest point.
    Vec2 landed = s->playLayer->toNodeSpace(HaldiGame::at(s->handIcon));
    Vec2 target = s->pathPoints.points()[31];
    game.down(HaldiGame::at(s->handIcon));
    game.move(game.onPlay(target));
    const engine::Image after = s->eraseCanvas->readPixels();
    ASSERT_EQ(before.rgba.size(), after.rgba.size());

    // Distance from a canvas pixel to the way from `a` to `b`.
    auto away = [](Vec2 p, Vec2 a, Vec2 b) {
        Vec2 ab = b - a;
        float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        return p.distance(a + ab * t);
    };
    const float reach = 0.75f * s->eraserDot->boundingBox().size.width;  // the dot's half diagonal, and a little
    int erased = 0, strayed = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            size_t i = (size_t(after.height - 1 - y) * after.width + x) * 4 + 3;
            if (after.rgba[i] + 8 >= before.rgba[i]) continue;
            ++erased;
            if (away({x + 0.5f, y + 0.5f}, landed, target) > reach) ++strayed;
        }
    EXPECT_GT(erased, 0);
    EXPECT_EQ(strayed, 0);
}

}  // namespace
