// The hair spa's touches around the tools: the looped sounds stopped by their
// ids, a touch the system cancels, and the gate that holds every listener (the
// back key and Menu included) after a tool is put back or finished.
#include "tests/care/hair_spa_fixture.h"

namespace care {
namespace {

enum class Ending { Finished, Lifted, Cancelled, LeftByBackKey };

struct LoopCase {
    const char* name;
    int tool;
    const char* sound;
    Ending ending;
};

const LoopCase kLoops[] = {
    {"ShowerFinished", 3, "Shower.mp3", Ending::Finished},
    {"ShowerLifted", 3, "Shower.mp3", Ending::Lifted},
    {"SecondShowerFinished", 5, "Shower.mp3", Ending::Finished},
    {"SecondShowerCancelled", 5, "Shower.mp3", Ending::Cancelled},
    {"DryerFinished", 6, "Dryer.mp3", Ending::Finished},
    {"DryerLeftByBackKey", 6, "Dryer.mp3", Ending::LeftByBackKey},
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class HairSpaLoop : public HairSpaTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(HairSpaLoop, TheToolsLoopStopsByItsIdWhenTheToolEnds) {
    const LoopCase& c = GetParam();
    HairSpaScreen* s = open();
    finishTools(c.tool - 1);
    take(c.tool);
    std::vector<int> loops = played(c.sound, true);
    ASSERT_FALSE(loops.empty());
    const int id = loops.back();
    EXPECT_TRUE(stopped().empty() || stopped().back() != id);

    engine::Vec2 finger = fingerOver(c.tool, spots(c.tool).front());
    move(finger);
    switch (c.ending) {
    case Ending::Finished:
        care_players::rubHairSpaTool(*game, c.tool);
        EXPECT_EQ(s->heldTool.tool(), 0);
        break;
    case Ending::Lifted: up(finger); break;
    case Ending::Cancelled: cancel(finger); break;
    case Ending::LeftByBackKey:
        game->back();
        EXPECT_TRUE(game->runUntilScreen("LevelScreen", 4));
        break;
    }
    ASSERT_FALSE(stopped().empty());
    EXPECT_EQ(stopped().back(), id);
    EXPECT_EQ(played(c.sound, true).size(), loops.size()) << "no second loop";
}

INSTANTIATE_TEST_SUITE_P(LoopedTools, HairSpaLoop, ::testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HairSpaTest, ACancelledTouchPutsTheToolBackAndKeepsItsWork) {
    HairSpaScreen* s = open();
    finishTools(2);
    take(3);
    std::vector<engine::Vec2> bubbles = spots(3);
    move(fingerOver(3, bubbles[0]));
    move(fingerOver(3, bubbles[1]));
    ASSERT_EQ(s->pathPoints.size(), size_t(HairSpaScreen::kBubblePoints - 2));
    cancel(fingerOver(3, bubbles[1]));
    EXPECT_EQ(s->heldTool.tool(), 0);
    EXPECT_FALSE(s->heldTool.held());

    game->run(0.4);
    engine::Sprite* shower = s->heldTools[3];
    EXPECT_FALSE(shower->visible());
    EXPECT_EQ(shower->position(), s->toolIcons[3]->position()) << "back home in the panel";
    EXPECT_TRUE(s->toolIcons[3]->visible());

    // Rubbing without the tool does nothing; taking it again goes on from two points in.
    game->drag(fingerOver(3, bubbles[2]), fingerOver(3, bubbles[3]), 4);
    EXPECT_EQ(s->pathPoints.size(), size_t(HairSpaScreen::kBubblePoints - 2));
    take(3);
    move(fingerOver(3, bubbles[2]));
    EXPECT_EQ(s->pathPoints.size(), size_t(HairSpaScreen::kBubblePoints - 3));
}

struct GateCase {
    const char* name;
    bool finish;  // the tool is finished, else put back
    float gate;
};

const GateCase kGates[] = {{"AfterPuttingBack", false, 0.3f}, {"AfterFinishing", true, 0.5f}};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class HairSpaGate : public HairSpaTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HairSpaGate, HoldsTheBackKeyAndMenuToItsLastFrame) {
    const GateCase& c = GetParam();
    HairSpaScreen* s = open();
    take(1);
    engine::Vec2 finger = fingerOver(1, spots(1).front());
    move(finger);
    if (c.finish) care_players::rubHairSpaTool(*game, 1);  // the last move closes the gate
    else up(finger);

    const int gateFrames = int(c.gate * 60 + 0.5f);
    game->tap(GameDriver::center(s->menuButton));
    game->frames(gateFrames - 3);
    game->back();  // on the gate's last frame
    EXPECT_EQ(sceneName, 15) << "the back key or Menu went by in the gate";
    game->back();  // on the first frame after it
    EXPECT_EQ(sceneName, 2);
    EXPECT_TRUE(game->runUntilScreen("LevelScreen", 4));
}

INSTANTIATE_TEST_SUITE_P(Gates, HairSpaGate, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace care
