// The hair spa's six tools: when each one is done (the move before and the move
// that finishes it), and the panel filling in its three stages.
#include "tests/care/hair_spa_fixture.h"

namespace care {
namespace {

struct FinishCase {
    const char* name;
    int tool;
    int moves;          // one move over each spot of its list, in order; the last one finishes
    size_t nextPoints;  // the list the next tool starts with
};

// Cream 30 points, hand 48 bubbles, shower down to 4 left, conditioner and its
// shower down to 2 of 30 cream points; the dryer fades hair 1 from 255.
const FinishCase kFinishes[] = {
    {"Cream", 1, 30, HairSpaScreen::kBubblePoints},      {"Hand", 2, 48, HairSpaScreen::kBubblePoints},
    {"Shower", 3, 44, HairSpaScreen::kCreamPoints},      {"Conditioner", 4, 28, HairSpaScreen::kCreamPoints},
    {"SecondShower", 5, 28, HairSpaScreen::kCreamPoints}, {"Dryer", 6, 255, HairSpaScreen::kCreamPoints},
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class HairSpaFinish : public HairSpaTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(HairSpaFinish, TheLastMoveFinishesAndTheOneBeforeDoesNot) {
    const FinishCase& c = GetParam();
    HairSpaScreen* s = open();
    finishTools(c.tool - 1);
    take(c.tool);
    std::vector<engine::Vec2> list = spots(c.tool);
    // The dryer stays over the first spot; the others pass each spot once.
    auto over = [&](int i) {
        return c.tool == 6 ? fingerOver(6, list.front()) + engine::Vec2{float(i % 2), 0}
                           : fingerOver(c.tool, list[size_t(i)]);
    };
    for (int i = 0; i < c.moves - 1; ++i) move(over(i));
    EXPECT_EQ(s->heldTool.tool(), c.tool);
    EXPECT_EQ(s->toolIcons[size_t(c.tool)]->opacity(), 255);
    if (c.tool == 6) {
        EXPECT_EQ(s->hair1->opacity(), 1);
    }

    move(over(c.moves - 1));
    EXPECT_EQ(s->heldTool.tool(), 0);
    EXPECT_EQ(s->toolIcons[size_t(c.tool)]->opacity(), 254);
    EXPECT_EQ(s->pathPoints.size(), c.nextPoints);
    if (c.tool == 6) {
        EXPECT_EQ(s->hair1->opacity(), 0);
        EXPECT_TRUE(s->nextButton->visible());
    }
    game->run(0.4);
    EXPECT_FALSE(s->heldTools[size_t(c.tool)]->visible()) << "the tool went back to the panel";
}

INSTANTIATE_TEST_SUITE_P(EachTool, HairSpaFinish, ::testing::ValuesIn(kFinishes),
                         [](const auto& info) { return std::string(info.param.name); });

struct IconState {
    engine::Vec2 at;  // in the panel
    uint8_t opacity;
    bool shows;
};

struct StageCase {
    const char* name;
    int toolsDone;
    IconState icons[6];
    int panelSounds;
};

constexpr engine::Vec2 kLeft{170, 130}, kRight{470, 100}, kMiddle{320, 100};

// Waiting icons sit 640 units right of where they start; used ones leave to the left.
const StageCase kStages[] = {
    {"First",
     0,
     {{kLeft, 255, true}, {kLeft, 254, false}, {kRight, 254, true},
      {{810, 130}, 255, true}, {{1110, 100}, 254, true}, {{960, 100}, 254, true}},
     1},
    {"Second",
     3,
     {{{-320, 100}, 254, true}, {{-490, 100}, 254, true}, {{-320, 100}, 254, true},
      {kLeft, 255, true}, {kRight, 254, true}, {{960, 100}, 254, true}},
     2},
    {"Third",
     5,
     {{{-320, 100}, 254, true}, {{-490, 100}, 254, true}, {{-320, 100}, 254, true},
      {{-490, 100}, 254, true}, {{-320, 100}, 254, true}, {kMiddle, 255, true}},
     3},
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class HairSpaStages : public HairSpaTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(HairSpaStages, ThePanelShowsTheToolsOfItsStage) {
    const StageCase& c = GetParam();
    HairSpaScreen* s = open();
    finishTools(c.toolsDone);
    game->run(1.1);  // the stage's wait and slide
    for (int t = 1; t <= HairSpaScreen::kTools; ++t) {
        SCOPED_TRACE("tool " + std::to_string(t));
        const IconState& want = c.icons[t - 1];
        engine::Sprite* icon = s->toolIcons[size_t(t)];
        EXPECT_EQ(icon->position(), want.at);
        EXPECT_EQ(icon->opacity(), want.opacity);
        EXPECT_EQ(icon->visible(), want.shows);
        EXPECT_FALSE(icon->isRunningActions());
    }
    EXPECT_EQ(played("Penal_1.mp3", false).size(), size_t(c.panelSounds));
    EXPECT_EQ(s->eraserDot->scaleX(), 3);
}

INSTANTIATE_TEST_SUITE_P(ThreeStages, HairSpaStages, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HairSpaTest, AToolInHandOrAFadedIconCannotBeTaken) {
    HairSpaScreen* s = open();
    // Tool 3 waits at 254 until the hand is done.
    game->tap(iconCentre(3));
    EXPECT_EQ(s->heldTool.tool(), 0);
    // With the cream in hand a touch on tool 3 takes nothing either.
    take(1);
    game->session().touch(engine::TouchPhase::Began, iconCentre(3));
    game->frames(1);
    EXPECT_EQ(s->heldTool.tool(), 1);
    EXPECT_TRUE(s->heldTools[1]->visible());
    EXPECT_FALSE(s->heldTools[3]->visible());
}

}  // namespace
}  // namespace care
