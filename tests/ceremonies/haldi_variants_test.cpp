// The bride's and the groom's haldi on one screen: who stands there, how many
// points the hand must cover, what is reported and where Next goes; and a
// screen built on a level with no haldi of its own.
#include "tests/ceremonies/haldi_fixture.h"

namespace {

using namespace haldi_testing;

struct Variant {
    const char* name;
    int route;
    const char* character;
    const char* haldi;
    Vec2 position;  // in the play layer
    size_t points;
    int level;
    int nextRoute;
};

const Variant kVariants[] = {
    {"Bride", 9, "HG_B_Character.png", "HG_B_Haldi.png", {320, 600}, 33, 3, 10},
    {"Groom", 10, "HG_G_Character.png", "HG_G_Haldi.png", {320, 568}, 24, 4, 11},
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class HaldiVariants : public HaldiTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(HaldiVariants, ShowsItsFigureWithThePasteBeneathTheSnapshot) {
    const Variant& v = GetParam();
    HaldiScreen* s = game->open(v.route);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(selectedMainLevel, v.level);
    EXPECT_EQ(s->character->pictureFile(), v.character);
    EXPECT_EQ(s->character->position(), v.position);
    auto* paste = dynamic_cast<engine::Sprite*>(s->character->childByTag(1));
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->pictureFile(), v.haldi);
    EXPECT_EQ(paste->opacity(), 255);
    EXPECT_EQ(paste->position(), Vec2(260, 420));
    // The canvas covers the figure, above it.
    EXPECT_EQ(s->eraseCanvas->parent(), s->playLayer);
    EXPECT_EQ(s->eraseCanvas->localZ(), 35);
    EXPECT_EQ(s->pathPoints.size(), v.points);
    EXPECT_FALSE(s->nextButton->visible());
    EXPECT_TRUE(s->inPreparation());
}

// The hand is done when all but two of the points are covered: one move a point.
TEST_P(HaldiVariants, TheHandNeedsAllButTwoPoints) {
    const Variant& v = GetParam();
    HaldiScreen* s = game->open(v.route);
    game->toCeremony();
    game->down(game->at(s->handIcon));
    ASSERT_EQ(s->held.tool(), HaldiScreen::kHaldiHand);
    for (size_t covered = 1; covered <= v.points - 3; ++covered) {
        game->move(game->onPlay(s->pathPoints.points().front()));
        ASSERT_EQ(s->pathPoints.size(), v.points - covered);
    }
    // Three left: still rubbing.
    EXPECT_EQ(s->held.tool(), HaldiScreen::kHaldiHand);
    EXPECT_TRUE(s->heldHand->visible());
    int rub = game->soundIds("rub.mp3", true).back();
    EXPECT_FALSE(game->stopped(rub));
    game->d().run(1.0);
    EXPECT_EQ(s->clockLayer->scaleX(), 0);

    game->move(game->onPlay(s->pathPoints.points().front()));
    EXPECT_EQ(s->held.tool(), HaldiScreen::kNoTool);
    EXPECT_EQ(s->pathPoints.size(), v.points);  // all of them again, for the shower
    EXPECT_TRUE(game->stopped(rub));
    game->d().run(1.0);
    EXPECT_EQ(s->clockLayer->scaleX(), 1);
    EXPECT_FALSE(s->heldHand->visible());
}

TEST_P(HaldiVariants, FinishedReportsItsLevelAndNextLeadsOn) {
    const Variant& v = GetParam();
    HaldiScreen* s = game->open(v.route);
    ASSERT_TRUE(playHaldi(game->d()));
    EXPECT_TRUE(s->nextButton->visible());
    EXPECT_EQ(game->completeLevelValues(), (std::vector<int>{1, v.level + 1}));
    EXPECT_EQ(s->haldiOverlay->opacity(), 0);
    // The finale bursts at the centre of the view.
    EXPECT_EQ(s->finaleEmitter->position(), viewPoint(320, 568));

    game->d().run(1.0);
    game->d().tap(s->nextButton);
    EXPECT_EQ(game->d().screen(), "LoadingScreen");
    EXPECT_EQ(sceneName, v.nextRoute);
}

INSTANTIATE_TEST_SUITE_P(BothFigures, HaldiVariants, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels 2 and 5 have no haldi: the bride shows, nothing is reported, Next stays.
class HaldiWithoutRoute : public HaldiTest, public ::testing::WithParamInterface<int> {};

TEST_P(HaldiWithoutRoute, ShowsTheBrideReportsNothingAndNextGoesNowhere) {
    selectedMainLevel = GetParam();
    HaldiScreen* s = game->openWithoutRoute();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->character->pictureFile(), "HG_B_Character.png");
    EXPECT_EQ(s->pathPoints.size(), 33u);
    int writes = game->completeLevelWrites();
    ASSERT_TRUE(playHaldi(game->d()));
    EXPECT_EQ(game->completeLevelWrites(), writes);

    game->d().run(1.0);
    size_t scenes = game->d().events("scene").size();
    game->d().tap(s->nextButton);
    game->d().run(1.0);
    EXPECT_EQ(game->d().screen(), "HaldiScreen");
    EXPECT_EQ(game->d().events("scene").size(), scenes);
    // The back key still leads to the map.
    game->d().back();
    EXPECT_EQ(sceneName, 2);
}

INSTANTIATE_TEST_SUITE_P(OtherLevels, HaldiWithoutRoute, ::testing::Values(2, 5));

}  // namespace
