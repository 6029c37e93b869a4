// The henna choosers of the hands and the feet: their thumbnails, the lock
// badges and the rewarded unlock, the choice kept for the application, leaving,
// and the star burst over the chosen thumbnail on every window shape.
#include <tuple>

#include "henna_fixture.h"

using namespace engine;

namespace henna {
namespace {

class ChooserTest : public HennaTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(ChooserTest, TenThumbnailsOfTheLimbOnTwoStripsWithBadgesOnTheEvenOnes) {
    const Variant& v = GetParam();
    HMahendiSelectionScreen* s = game->openChooser(v);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->backgroundSprite->pictureFile(), "HMS_BG.jpg");
    EXPECT_EQ(game->sounds("Penal_1.mp3"), 1);
    for (int d = 1; d <= 10; ++d) {
        SCOPED_TRACE("design " + std::to_string(d));
        ImageWidget* thumb = henna_play::designThumbnail(game->driver(), d);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->parent()->parent(), d <= 5 ? s->upperStrip : s->lowerStrip);
        EXPECT_EQ(thumb->texture()->name(), std::string(v.prefix) + "Mahendi_thumb_" + std::to_string(d) + ".png");
        auto* badge = dynamic_cast<Sprite*>(thumb->childByTag(101));
        EXPECT_EQ(badge != nullptr, d % 2 == 0);
        if (badge) {
            EXPECT_EQ(badge->pictureFile(), "RS_Get_Free.png");
        }
    }
    EXPECT_FALSE(s->nextButton->visible());
}

// A design tapped, and what the host says about the video it may ask for.
struct LockCase {
    int design;
    const char* video;  // the host's answer, or nullptr when none is asked for
    bool freed;         // all ten designs free afterwards
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << "design " << c.design << " " << (c.video ? c.video : "free"); }

const LockCase kLockCases[] = {
    {3, nullptr, false},           // odd: chosen at once
    {4, "reward-close", false},    // even: a video; closed early, still locked
    {10, "reward-failed", false},  // even: a video that failed
    {4, "reward-success", true},   // even: a watched video frees all ten
};

class LockTest : public HennaTest, public ::testing::WithParamInterface<std::tuple<Variant, LockCase>> {};

TEST_P(LockTest, OddDesignsAreFreeEvenOnesAskForAVideoThatFreesAllTen) {
    const auto& [v, c] = GetParam();
    HMahendiSelectionScreen* s = game->openChooser(v);
    ASSERT_NE(s, nullptr);
    ImageWidget* thumb = s->thumbnail(c.design);
    revealInList(game->driver(), c.design <= 5 ? s->upperStrip : s->lowerStrip, thumb);
    game->driver().tap(GameDriver::center(thumb));
    if (!c.video) {
        EXPECT_EQ(*v.design, c.design);
        EXPECT_TRUE(game->driver().runUntilScreen("HMahendiScreen", 1));
        EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), 0);
        return;
    }
    EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), 1);
    EXPECT_EQ(*v.design, 1);
    EXPECT_TRUE(game->driver().session().hostCallback(c.video));
    game->driver().run(1.1);
    for (int d = 2; d <= 10; d += 2) EXPECT_EQ(s->isLocked(d), !c.freed) << "design " << d;
    EXPECT_EQ(*v.design, 1) << "the video alone chooses nothing";
    EXPECT_EQ(game->driver().screen(), "HMahendiSelectionScreen");

    // A second tap: a free design is chosen, a locked one asks again.
    game->driver().tap(GameDriver::center(thumb));
    if (c.freed) {
        EXPECT_EQ(*v.design, c.design);
        EXPECT_TRUE(game->driver().runUntilScreen("HMahendiScreen", 1));
    } else {
        EXPECT_EQ(game->hostCalls("showAdmobRewardAd"), 2);
        EXPECT_EQ(*v.design, 1);
    }
}

TEST_P(ChooserTest, TheUnlockLastsOneVisit) {
    const Variant& v = GetParam();
    HMahendiSelectionScreen* s = game->openChooser(v);
    game->driver().tap(GameDriver::center(s->thumbnail(2)));
    game->driver().session().hostCallback("reward-success");
    game->driver().run(1.1);
    ASSERT_FALSE(s->isLocked(2));
    game->driver().back();
    s = game->openChooser(v);
    for (int d = 2; d <= 10; d += 2) EXPECT_TRUE(s->isLocked(d)) << "design " << d;
}

TEST_P(ChooserTest, MenuAndBackLeaveForTheMapKeepingTheDesign) {
    const Variant& v = GetParam();
    *v.design = 6;
    HMahendiSelectionScreen* s = game->openChooser(v);
    game->driver().tap(GameDriver::center(s->menuButton));
    EXPECT_TRUE(game->driver().runUntilScreen("LevelScreen", 4));
    game->openChooser(v);
    game->driver().back();
    EXPECT_TRUE(game->driver().runUntilScreen("LevelScreen", 4));
    EXPECT_EQ(*v.design, 6);
    EXPECT_EQ(game->driver().events("scene").back().value("screen", ""), "LevelScreen");
}

TEST_P(ChooserTest, ADesignGoesStraightToTheApplicationWithoutTheLoadingScreen) {
    const Variant& v = GetParam();
    game->openChooser(v);
    size_t scenes = game->driver().events("scene").size();
    ASSERT_TRUE(playHennaChooser(game->driver(), 7));
    EXPECT_EQ(*v.design, 7);
    auto seen = game->driver().events("scene");
    ASSERT_EQ(seen.size(), scenes + 1);
    EXPECT_EQ(seen.back().value("screen", ""), "HMahendiScreen");
}

INSTANTIATE_TEST_SUITE_P(BothChoosers, ChooserTest, ::testing::Values(kHands, kFeet),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(BothChoosers, LockTest, ::testing::Combine(::testing::Values(kHands, kFeet),
                                                                    ::testing::ValuesIn(kLockCases)),
                         [](const auto& info) {
                             const LockCase& c = std::get<1>(info.param);
                             std::string video = c.video ? c.video : "none";
                             for (char& ch : video)
                                 if (ch == '-') ch = '_';
                             return std::string(std::get<0>(info.param).name) + "_design" +
                                    std::to_string(c.design) + "_" + video;
                         });

// The burst over a chosen thumbnail, on the window shapes where the play area lies offset too.
class ChooserBurstTest : public ::testing::TestWithParam<Size> {};

TEST_P(ChooserBurstTest, TheStarsBurstOverTheChosenThumbnail) {
    game_testing::resetGameGlobals();
    HennaGame game(GetParam());
    HMahendiSelectionScreen* s = game.openChooser(kHands);
    ASSERT_NE(s, nullptr);
    for (int d : {1, 7}) {
        if (d == 7) s = game.openChooser(kHands);
        ImageWidget* thumb = s->thumbnail(d);
        revealInList(game.driver(), d <= 5 ? s->upperStrip : s->lowerStrip, thumb);
        Vec2 centre = GameDriver::center(thumb);
        game.driver().tap(centre);
        // Still fading out: the chooser and its burst are there.
        ASSERT_TRUE(game.driver().engine().scenes().inTransition());
        Vec2 at = s->starEmitters[0]->position();
        EXPECT_NEAR(at.x, centre.x, 0.5f) << "design " << d;
        EXPECT_NEAR(at.y, centre.y, 0.5f) << "design " << d;
        EXPECT_TRUE(s->starEmitters[0]->isActive());
        ASSERT_TRUE(game.driver().runUntilScreen("HMahendiScreen", 1));
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ChooserBurstTest, ::testing::Values(kPhone, kLongPhone, kTablet),
                         [](const auto& info) { return shapeName(info.param); });

}  // namespace
}  // namespace henna
