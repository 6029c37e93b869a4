// The henna application on the hands and the feet: the chosen design on the
// limbs, each tool's threshold on both sides, lifting and picking again, Menu
// while a tool is held, a touch the system cancels, the end of the level and
// the design carried on to the decoration.
#include <tuple>

#include "henna_fixture.h"

using namespace engine;

namespace henna {
namespace {

// Plays the henna application with a simulated finger, once on the hands and once on the feet, and
// reads the result from the screen's own fields and from the driver's event log. The shared game
// object opens the chooser, picks a design, and aims moves so that the held tool works on the next
// uncovered path point. Tools come in one after another, applicator, fan, shower, so a test of a
// later tool must finish the earlier ones first. The first two count covered points; the shower
// counts moves and brings up the red picture.
class ApplicationTest : public HennaTest, public ::testing::WithParamInterface<Variant> {
protected:
    // The designs used in these tests are odd because the chooser hands those out at once; an even
    // one would ask for a video first.
    HMahendiScreen* open(int design = 3) { return game->openApplication(GetParam(), design); }
    Node* green(Sprite* limb) { return limb->childByTag(1); }
    Node* red(Sprite* limb) { return limb->childByTag(2); }
    std::string picture(Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s ? s->pictureFile() : "<none>";
    }
};

TEST_P(ApplicationTest, TheChosenDesignShowsOnBothLimbsGreenUnderTheFaintCopyRedNotYet) {
    const Variant& v = GetParam();
    HMahendiScreen* s = open(9);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->backgroundSprite->pictureFile(), v.level == 5 ? "HDS_BG.jpg" : "LMS_BG.jpg");
    for (Sprite* limb : {s->leftLimb, s->rightLimb}) {
        EXPECT_EQ(picture(green(limb)), std::string(v.prefix) + "Green_9.png");
        EXPECT_EQ(picture(red(limb)), std::string(v.prefix) + "Red_9.png");
        EXPECT_EQ(green(limb)->opacity(), 255);
        EXPECT_EQ(red(limb)->opacity(), 0);
    }
    // Mirroring shows as a negative horizontal scale.
    EXPECT_LT(s->rightLimb->scaleX(), 0) << "the right limb is the left one mirrored";
    EXPECT_GT(s->eraseCanvas->localZ(), 0) << "the faint copy lies over the limbs";
    EXPECT_EQ(s->pathPoints.size(), v.points);
    // Only the applicator has come in.
    EXPECT_NE(henna_play::toolIconAtRest(game->driver(), 1), nullptr);
    EXPECT_EQ(henna_play::toolIconAtRest(game->driver(), 2), nullptr);
    EXPECT_EQ(henna_play::toolIconAtRest(game->driver(), 3), nullptr);
}

// Each tool on both sides of its bound: the moves that leave it one short, then the one that ends it.
struct Bound {
    const char* name;
    int tool;
    // The moves needed follow from this: 62 points on the hands less 2 make 60 for the applicator,
    // less 7 make 55 for the fan; on the feet, with 49 points, 47 and 42. The -1 marks the shower,
    // which needs 51 moves on either limb.
    int leftAfterLast;  // path points left when the tool is done (the shower covers none)
};
// GoogleTest finds this by argument type and prints the name in failure messages instead of raw
// bytes.
void PrintTo(const Bound& b, std::ostream* os) { *os << b.name; }

const Bound kBounds[] = {{"applicator", 1, 2}, {"fan", 2, 7}, {"shower", 3, -1}};

class ThresholdTest : public HennaTest, public ::testing::WithParamInterface<std::tuple<Variant, Bound>> {};

TEST_P(ThresholdTest, ToolIsDoneAtItsBoundAndNotOneMoveBefore) {
    const auto& [v, b] = GetParam();
    HMahendiScreen* s = game->openApplication(v, 5);
    ASSERT_NE(s, nullptr);
    // A tool's icon comes in only when the one before it is done, so the earlier ones are played
    // through first.
    for (int earlier = 1; earlier < b.tool; ++earlier) game->finish(earlier);
    ASSERT_TRUE(game->pick(b.tool));
    int needed = b.leftAfterLast < 0 ? 51 : int(v.points) - b.leftAfterLast;

    // Ends one move short. The shower's 50 moves swing between -4 and +4 and stop at +4, so the
    // single move further down, which starts at -4 again, really shifts the finger.
    if (b.tool == HMahendiScreen::Shower) game->rubOnePoint(needed - 1);
    else game->cover(needed - 1);
    EXPECT_EQ(s->currentTool(), b.tool) << "still in hand";
    EXPECT_FALSE(s->menuButton->visible());
    if (b.tool == HMahendiScreen::Shower) {
        // Each move adds 5 to the red: 50 moves give 250, and the 51st reaches the full 255.
        EXPECT_EQ(s->leftLimb->childByTag(2)->opacity(), 250);
        EXPECT_EQ(s->rightLimb->childByTag(2)->opacity(), 250);
        EXPECT_EQ(s->pathPoints.size(), v.points) << "the shower covers no point";
    } else {
        EXPECT_EQ(s->pathPoints.size(), size_t(b.leftAfterLast + 1));
    }

    if (b.tool == HMahendiScreen::Shower) game->rubOnePoint(1);
    else game->coverNext();
    // The finger is still down here, so it is reaching the bound that takes the tool away, not
    // lifting.
    EXPECT_EQ(s->currentTool(), HMahendiScreen::None);
    EXPECT_TRUE(s->menuButton->visible());
    EXPECT_TRUE(s->menuButton->enabled());
    EXPECT_EQ(s->pathPoints.size(), v.points) << "all points again for the next tool";
    EXPECT_FALSE(game->driver().engine().input().enabled()) << "touches rest a second";
    game->lift();
    game->driver().run(1.1);
    EXPECT_TRUE(game->driver().engine().input().enabled());
    if (b.tool < HMahendiScreen::Shower) {
        EXPECT_NE(henna_play::toolIconAtRest(game->driver(), b.tool + 1), nullptr) << "the next tool came in";
        EXPECT_FALSE(s->nextButton->visible());
        // Counts only writes since the chooser opened; 0 means that no level has been reported
        // yet.
        EXPECT_EQ(game->levelReported(), 0);
    } else {
        EXPECT_EQ(s->leftLimb->childByTag(2)->opacity(), 255);
        EXPECT_TRUE(s->nextButton->visible());
        // One more than the level just played: 6 after the hands, 8 after the feet.
        EXPECT_EQ(game->levelReported(), v.level + 1) << "the level counts at once";
    }
    EXPECT_EQ(henna_play::toolIconAtRest(game->driver(), b.tool), nullptr) << "the used tool left the panel";
}

TEST_P(ApplicationTest, LiftingKeepsTheCoveredPointsAndTheRedReached) {
    const Variant& v = GetParam();
    HMahendiScreen* s = open();
    ASSERT_TRUE(game->pick(1));
    game->cover(10);
    game->lift();
    EXPECT_EQ(s->currentTool(), HMahendiScreen::None);
    EXPECT_FALSE(game->driver().engine().input().enabled());
    ASSERT_TRUE(game->pick(1));
    EXPECT_EQ(s->pathPoints.size(), v.points - 10);
    // With the 10 covered before the lift this makes all but 2 points, the applicator's bound. Had
    // lifting reset the list, 12 would be left and the fan would not come in.
    game->cover(int(v.points) - 12);
    game->lift();
    game->driver().run(1.1);
    game->finish(2);

    ASSERT_TRUE(game->pick(3));
    game->rubOnePoint(20);
    game->lift();
    ASSERT_TRUE(game->pick(3));
    // 20 moves at 5 each. The 31 that follow complete the 51, which only works if the count
    // survives the lift.
    EXPECT_EQ(s->leftLimb->childByTag(2)->opacity(), 100);
    game->rubOnePoint(31);
    EXPECT_TRUE(s->nextButton->visible());
}

TEST_P(ApplicationTest, AToolPlaysItsSoundWhileInHandOnly) {
    HMahendiScreen* s = open();
    // Indexed by tool number; tools start at 1, so the first entry is a filler.
    const char* sounds[] = {"", "rub.mp3", "Fan2.mp3", "Shower.mp3"};
    for (int tool = 1; tool <= 3; ++tool) {
        ASSERT_TRUE(game->pick(tool));
        auto played = game->driver().events("sound");
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back().value("file", ""), sounds[tool]);
        EXPECT_TRUE(played.back().value("loop", false));
        EXPECT_EQ(s->loopSound, played.back().value("id", 0u));
        game->lift();
        // The stop must name the same sound id that was started. loopSound keeps that id after the
        // lift, so it can still be compared here.
        EXPECT_EQ(game->driver().events("sound-stop").back().value("id", 0u), s->loopSound);
        game->driver().run(0.7);
        // The next tool's icon appears only once this one is done, so the round has to be
        // completed before the loop goes on.
        game->finish(tool);
    }
}

TEST_P(ApplicationTest, MenuAndMoreAreHiddenAndDeafWhileAToolIsHeld) {
    HMahendiScreen* s = open();
    // Taken while both buttons are still shown, before any tool is picked up.
    Vec2 menu = GameDriver::center(s->menuButton), more = GameDriver::center(s->moreButton);
    // A second finger on Menu's or More's place while the first holds the applicator.
    auto& input = game->driver().engine().input();
    for (Vec2 button : {menu, more}) {
        ASSERT_TRUE(game->pick(1));
        EXPECT_FALSE(s->menuButton->visible());
        EXPECT_FALSE(s->menuButton->enabled());
        EXPECT_FALSE(s->moreButton->visible());
        // Queued straight into the input because the second finger needs its own id, 7, next to
        // the one holding the tool.
        input.queueTouch(TouchPhase::Began, 7, button);
        game->driver().frames(1);
        input.queueTouch(TouchPhase::Ended, 7, button);
        game->driver().run(0.6);
        EXPECT_EQ(game->driver().screen(), "HMahendiScreen");
        EXPECT_TRUE(game->driver().events("link").empty()) << "the store page opened";
        game->lift();
        game->driver().run(0.4);
    }

    EXPECT_TRUE(s->menuButton->visible());
    EXPECT_TRUE(s->menuButton->enabled());
    EXPECT_TRUE(s->moreButton->visible());
    game->driver().tap(more);
    // Exactly one link: the button works again, and the presses made while the tool was held have
    // left none behind.
    EXPECT_EQ(game->driver().events("link").size(), 1u);
    game->driver().run(0.5);
    game->driver().tap(menu);
    EXPECT_TRUE(game->driver().runUntilScreen("LevelScreen", 4));
}

TEST_P(ApplicationTest, ACancelledTouchPutsTheToolDownAndGivesMenuBack) {
    const Variant& v = GetParam();
    HMahendiScreen* s = open();
    ASSERT_TRUE(game->pick(1));
    Node* held = s->heldImages[1];
    // Read before the tool moves, to compare with where it comes to rest.
    Vec2 home = s->heldTool.home();
    game->cover(4);
    game->cancel();
    EXPECT_EQ(s->currentTool(), HMahendiScreen::None);
    EXPECT_TRUE(s->menuButton->visible());
    EXPECT_TRUE(s->menuButton->enabled());
    EXPECT_EQ(game->driver().events("sound-stop").back().value("id", 0u), s->loopSound);
    // Gives the tool time to travel home; only then are its picture hidden and its icon back.
    game->driver().run(0.7);
    EXPECT_FALSE(held->visible());
    EXPECT_EQ(held->position(), home);
    EXPECT_NE(henna_play::toolIconAtRest(game->driver(), 1), nullptr) << "the icon is back";

    // Moves after the cancel cover nothing; the tool picked again goes on from where it was.
    game->move(game->fingerFor(s->pathPoints.points().front()));
    EXPECT_EQ(s->pathPoints.size(), v.points - 4);
    ASSERT_TRUE(game->pick(1));
    game->coverNext();
    EXPECT_EQ(s->pathPoints.size(), v.points - 5);
}

TEST_P(ApplicationTest, NextLeadsToTheDecorationWhichShowsTheChosenDesign) {
    const Variant& v = GetParam();
    HMahendiScreen* s = open(7);
    for (int tool = 1; tool <= 3; ++tool) game->finish(tool);
    ASSERT_TRUE(s->nextButton->visible());
    game->driver().tap(GameDriver::center(s->nextButton));
    // Five seconds leave room for the loading screen's 2.5 s on the way.
    ASSERT_TRUE(game->driver().runUntilScreen(v.decoration, 5));
    EXPECT_EQ(sceneName, v.nextRoute);
    const std::string shown = std::string(v.prefix) + "Red_7.png";
    // Searches the whole scene by picture name, so a third copy would fail as well as a missing
    // one.
    EXPECT_EQ(game->driver().find([&](Node* n) {
                  auto* sp = dynamic_cast<Sprite*>(n);
                  return sp && sp->pictureFile() == shown;
              }).size(),
              2u)
        << "on both limbs";
}

INSTANTIATE_TEST_SUITE_P(BothLimbs, ApplicationTest, ::testing::Values(kHands, kFeet),
                         [](const auto& info) { return std::string(info.param.name); });
// Two limbs times three tools give six cases, named like hands_applicator.
INSTANTIATE_TEST_SUITE_P(BothLimbs, ThresholdTest,
                         ::testing::Combine(::testing::Values(kHands, kFeet), ::testing::ValuesIn(kBounds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace henna
