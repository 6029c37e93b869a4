// The facial spa's tools by real touches: each task ends on its own count and
// not one step before, the mask tools show their own masks, the tweezers share
// one pause between plucks, and a touch the system cancels lets go of the tool.
#include "tests/care/facial_spa_fixture.h"

namespace {

using namespace facial_spa_testing;

enum class Task { Mask, Shower, Dryer, Brow };

struct Threshold {
    const char* name;
    Task task;
    int page;   // played before the task
    int steps;  // the last step finishes the task; one fewer does not
};

void PrintTo(const Threshold& t, std::ostream* os) { *os << t.name; }

const Threshold kThresholds[] = {
    {"MaskLaidOnThe21stSensor", Task::Mask, 0, 21},
    {"ShowerWashesOnThe231stMove", Task::Shower, 0, 231},
    {"DryerDriesOnThe231stMove", Task::Dryer, 1, 231},
    {"BrowCleanOnThe13thPluck", Task::Brow, 1, 13},
};

class ThresholdTest : public FacialSpaTest, public ::testing::WithParamInterface<Threshold> {
protected:
    engine::Sprite* icon(int tool) { return spa->toolIcons[size_t(tool)]; }
    int tool() const {
        switch (GetParam().task) {
        case Task::Mask: return 1;
        case Task::Shower: return 2;
        case Task::Dryer: return 4;
        case Task::Brow: return 3;
        }
        return 0;
    }

    void begin() {
        if (GetParam().task == Task::Shower) {
            ASSERT_TRUE(layMask(d(), 1));
        }
        press(at(GetParam().task == Task::Mask ? static_cast<engine::Node*>(spa->heldTools[1]) : icon(tool())));
        ASSERT_EQ(spa->currentTool, tool());
    }
    // Step i: the mask's stamp on sensor i (it lands 15 above the finger); a
    // move over the face; a move of the tweezers' tips onto the left brow
    // once the pause after the last pluck is over.
    void step(int i) {
        const Vec2 swing{float(i % 2) * 10, 0};
        switch (GetParam().task) {
        case Task::Mask:
            // Sensors reached in an earlier stroke of the page count on.
            if (i == 10) {
                lift(at(spa->heldTools[1]));
                press(at(spa->heldTools[1]));
            }
            moveTo(onScreen(spa->sensors[size_t(i)]->position() - Vec2{0, 15}));
            break;
        case Task::Shower: moveTo(at(spa->face) + swing); break;
        case Task::Dryer: moveTo(at(spa->waterDrops) + swing); break;
        case Task::Brow:
            moveTo(onScreen(spa->leftBrow->position() + Vec2{70, -15}) + swing);
            game->run(0.45);
            break;
        }
    }
    bool done() {
        switch (GetParam().task) {
        case Task::Mask: return spa->mask->tag() == 10 && spa->mask->opacity() == 255;
        case Task::Shower: return spa->mask->tag() == 100 && spa->mask->opacity() == 0;
        case Task::Dryer: return spa->waterDrops->tag() == 10 && spa->waterDrops->opacity() == 0;
        case Task::Brow: return spa->leftBrow->tag() == 10;
        }
        return false;
    }
    // What shows just before the last step.
    void expectAlmost() {
        switch (GetParam().task) {
        case Task::Mask: EXPECT_EQ(spa->sensorCount, 20); break;
        case Task::Shower:
            EXPECT_EQ(spa->mask->opacity(), 25);
            EXPECT_EQ(spa->dirt1->opacity(), 25);
            break;
        case Task::Dryer: EXPECT_EQ(spa->waterDrops->opacity(), 25); break;
        case Task::Brow: EXPECT_EQ(spa->leftBrow->opacity(), 15); break;
        }
    }
};

TEST_P(ThresholdTest, FinishesOnItsOwnCountAndNotBefore) {
    const Threshold& t = GetParam();
    open(t.page);
    begin();
    for (int i = 0; i < t.steps - 1; ++i) step(i);
    EXPECT_FALSE(done());
    expectAlmost();
    EXPECT_EQ(icon(tool())->opacity(), 255);

    step(t.steps - 1);
    EXPECT_TRUE(done());
    // The tweezers go on to the other brow; the others are used up.
    EXPECT_EQ(icon(tool())->opacity(), t.task == Task::Brow ? 255 : 150);
}

INSTANTIATE_TEST_SUITE_P(Tools, ThresholdTest, ::testing::ValuesIn(kThresholds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacialSpaTest, TheTweezersPauseBetweenPlucksOnBothBrows) {
    open(1);
    press(at(spa->toolIcons[3]));
    moveTo(onScreen(spa->leftBrow->position() + Vec2{70, -15}));
    EXPECT_EQ(spa->leftBrow->opacity(), 235);
    // Within 0.4 s of a pluck neither brow is plucked.
    moveTo(onScreen(spa->leftBrow->position() + Vec2{75, -15}));
    moveTo(onScreen(spa->rightBrow->position() + Vec2{70, -15}));
    game->run(0.3);
    moveTo(onScreen(spa->rightBrow->position() + Vec2{75, -15}));
    EXPECT_EQ(spa->leftBrow->opacity(), 235);
    EXPECT_EQ(spa->rightBrow->opacity(), 255);
    game->run(0.1);
    moveTo(onScreen(spa->rightBrow->position() + Vec2{70, -15}));
    EXPECT_EQ(spa->rightBrow->opacity(), 235);
}

// Mask tools 5 and 7 lay their own mask whether the player takes the resting
// bowl or touches the bowl's icon where the bowl does not cover it.
struct MaskCase {
    int tool;
    int page;
    const char* picture;
    bool throughIcon;
};

void PrintTo(const MaskCase& m, std::ostream* os) { *os << m.tool << (m.throughIcon ? " icon" : " bowl"); }

class MaskPictureTest : public FacialSpaTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskPictureTest, ShowsTheMaskOfTheToolPicked) {
    const MaskCase& c = GetParam();
    open(c.page);
    ASSERT_EQ(spa->mask->pictureFile(), c.page == 2 ? "mask_1.png" : "mask_2.png");
    engine::Sprite* icon = spa->toolIcons[size_t(c.tool)];
    engine::Rect bowl = spa->heldTools[size_t(c.tool)]->worldBoundingBox(), box = icon->worldBoundingBox();
    Vec2 p = c.throughIcon ? Vec2{box.minX() + 5, box.minY() + 5} : at(spa->heldTools[size_t(c.tool)]);
    ASSERT_EQ(bowl.contains(p), !c.throughIcon);
    press(p);
    EXPECT_EQ(spa->currentTool, c.tool);
    EXPECT_EQ(spa->mask->pictureFile(), c.picture);
    lift(p);
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskPictureTest,
                         ::testing::Values(MaskCase{5, 2, "mask_2.png", true}, MaskCase{5, 2, "mask_2.png", false},
                                           MaskCase{7, 3, "mask_3.png", true}, MaskCase{7, 3, "mask_3.png", false}),
                         [](const auto& info) {
                             return "Tool" + std::to_string(info.param.tool) +
                                    (info.param.throughIcon ? "ThroughItsIcon" : "ThroughItsBowl");
                         });

// A cancelled touch ends like a lift: the tool goes home, its icon shows, its
// loop stops and the next moves leave it at rest.
class CancelTest : public FacialSpaTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelTest, LetsGoOfTheToolInHand) {
    const int tool = GetParam();
    open(0);
    if (tool == 2) {
        ASSERT_TRUE(layMask(d(), 1));
    }
    engine::Sprite* held = spa->heldTools[size_t(tool)];
    const Vec2 home = held->position();
    size_t from = mark();
    press(at(tool == 1 ? static_cast<engine::Node*>(held) : spa->toolIcons[size_t(tool)]));
    ASSERT_EQ(spa->currentTool, tool);
    EXPECT_EQ(played(from, "Shower.mp3"), tool == 2 ? 1 : 0);
    moveTo(at(spa->face));
    moveTo(at(spa->face) + Vec2{40, 0});
    ASSERT_NE(held->position(), home);

    cancel(at(spa->face) + Vec2{40, 0});
    EXPECT_EQ(spa->currentTool, 0);
    EXPECT_EQ(held->position(), home);
    EXPECT_TRUE(spa->toolIcons[size_t(tool)]->visible());
    EXPECT_EQ(stopsAll(from), 1);
    moveTo(at(spa->face));
    EXPECT_EQ(held->position(), home);
}

INSTANTIATE_TEST_SUITE_P(Tools, CancelTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Mask" : "Shower"; });

TEST_F(FacialSpaTest, AUsedUpIconIsNotPickedAgain) {
    open(0);
    ASSERT_TRUE(layMask(d(), 1));
    ASSERT_EQ(spa->toolIcons[1]->opacity(), 150);
    press(at(spa->toolIcons[1]));
    EXPECT_EQ(spa->currentTool, 0);
    moveTo(at(spa->face));
    EXPECT_EQ(spa->heldTools[1]->position(), spa->heldToolHomes[1]);
}

}  // namespace
