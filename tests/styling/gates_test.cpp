// The touch gates of the catalogue screens (a category tap: make-up 0.4 s,
// groom 0.5 s, bride none; an applied item: make-up 0.5 s, dress-ups 0.4 s,
// drawer screens none), and the drawer's close button.
#include <algorithm>

#include "styling_fixture.h"

using namespace engine;

namespace styling {
namespace {

// The probes below go 0.1 s before a gate ends and about 0.05 s after it.

// A touch that shows whether touches get through: a category tap on the side
// layout, the close button on the drawer.
void probe(StylingGame& game, const ScreenCase& sc, int category) {
    if (sc.drawer) game.tapClose();
    else game.tapCategoryNow(category);
}
bool probeActed(StylingGame& game, const ScreenCase& sc, int category) {
    return game.screen()->currentCategory == (sc.drawer ? 0 : category);
}

class CategoryGateTest : public StylingScreenTest {};

TEST_P(CategoryGateTest, ACategoryTapBlocksEveryTouchForTheScreensTime) {
    const ScreenCase& sc = GetParam();
    CatalogueScreen* s = game->open(sc);
    GameDriver& d = game->driver();
    game->tapCategoryNow(2);
    ASSERT_EQ(s->currentCategory, 2);
    if (sc.categoryGate > 0) {
        EXPECT_FALSE(d.engine().input().enabled());
        d.run(sc.categoryGate - 0.1);
        game->tapCategoryNow(1);
        EXPECT_EQ(s->currentCategory, 2) << "a tap inside the gate got through";
        d.run(0.1);
        EXPECT_TRUE(d.engine().input().enabled());
    }
    game->tapCategoryNow(1);
    EXPECT_EQ(s->currentCategory, 1);
}

INSTANTIATE_TEST_SUITE_P(SideScreens, CategoryGateTest, ::testing::Values(kScreens[0], kScreens[1], kScreens[2]),
                         caseName);

class ItemGateTest : public StylingScreenTest {};

TEST_P(ItemGateTest, AnAppliedItemBlocksEveryTouchForTheScreensTime) {
    const ScreenCase& sc = GetParam();
    CatalogueScreen* s = game->open(sc);
    GameDriver& d = game->driver();
    if (sc.drawer) game->tapCategory(1);
    game->tapItemNow(1);
    if (sc.itemGate > 0) {
        EXPECT_FALSE(d.engine().input().enabled());
        d.run(sc.itemGate - 0.1);
        probe(*game, sc, 2);
        EXPECT_FALSE(probeActed(*game, sc, 2)) << "a tap inside the gate got through";
        d.run(0.1);
    }
    EXPECT_TRUE(d.engine().input().enabled());
    probe(*game, sc, 2);
    EXPECT_TRUE(probeActed(*game, sc, 2));
    EXPECT_TRUE(s->doneFlags[1]);
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemGateTest, ::testing::ValuesIn(kScreens), caseName);

class CloseButtonTest : public StylingScreenTest {};

TEST_P(CloseButtonTest, TwoQuickTapsCloseTheDrawerOnce) {
    const ScreenCase& sc = GetParam();
    CatalogueScreen* s = game->open(sc);
    float homeY = s->categoryList->position().y;
    // Closed, the button is at scale 0 and cannot be hit.
    int taps = game->sounds("tap_sound.mp3");
    game->tapClose();
    EXPECT_EQ(game->sounds("tap_sound.mp3"), taps);

    game->tapCategory(2);
    ASSERT_EQ(s->currentCategory, 2);
    EXPECT_FLOAT_EQ(s->closeButton->scaleX(), 0.6f * designScaleX());
    EXPECT_FLOAT_EQ(s->categoryList->position().y, -510);
    taps = game->sounds("tap_sound.mp3");
    game->tapClose();
    game->tapClose();
    EXPECT_EQ(game->sounds("tap_sound.mp3"), taps + 1);
    EXPECT_EQ(s->currentCategory, 0);
    game->settle();
    EXPECT_FLOAT_EQ(s->closeButton->scaleX(), 0);
    EXPECT_FLOAT_EQ(s->categoryList->position().y, homeY);
    EXPECT_FLOAT_EQ(s->itemLists[2]->scaleX(), 0);

    // And it opens again.
    game->tapCategory(3);
    EXPECT_EQ(s->currentCategory, 3);
    EXPECT_FLOAT_EQ(s->itemLists[3]->scaleX(), 1);
}

INSTANTIATE_TEST_SUITE_P(Drawers, CloseButtonTest, ::testing::Values(kScreens[3], kScreens[4], kScreens[5]), caseName);

// While the category list slides out (0.2 s), the lower edge of its buttons shows
// below the open item list; on a long phone a quick tap there opens a second category.
class DrawerSlideTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DrawerSlideTest, ACategoryTappedWhileTheDrawerOpensLeavesOneListOpen) {
    const ScreenCase& sc = GetParam();
    game_testing::resetGameGlobals();
    StylingGame game({1080, 2340});
    CatalogueScreen* s = game.open(sc);
    GameDriver& d = game.driver();
    auto& session = d.session();
    game.tapCategoryNow(1);
    ASSERT_EQ(s->currentCategory, 1);

    float listBottom = s->itemLists[1]->worldBoundingBox().minY();
    Rect before = game.categoryButton(2)->worldBoundingBox();
    d.frames(1);
    bool tapped = false;
    for (int f = 0; f < 12 && !tapped; ++f) {
        Rect now = game.categoryButton(2)->worldBoundingBox();
        float step = now.minY() - before.minY();
        // A point on the button now and after the next frame's move, below the open list.
        float lo = std::max(now.minY(), 0.0f) + 1, hi = std::min(now.maxY() + step, listBottom) - 1;
        if (hi > lo) {
            Vec2 p{now.midX(), (lo + hi) / 2};
            session.touch(TouchPhase::Began, p);
            d.frames(1);
            session.touch(TouchPhase::Ended, p);
            d.frames(1);
            tapped = true;
        } else {
            before = now;
            d.frames(1);
        }
    }
    ASSERT_TRUE(tapped) << "no part of the button showed below the list";
    ASSERT_EQ(s->currentCategory, 2) << "the tap did not reach category 2";

    game.settle();
    auto open = [&] {
        int n = 0;
        for (int c = 1; c <= sc.categories; ++c) n += s->itemLists[size_t(c)]->scaleX() != 0;
        return n;
    };
    EXPECT_EQ(open(), 1);
    EXPECT_FLOAT_EQ(s->itemLists[2]->scaleX(), 1);
    game.tapClose();
    game.settle();
    EXPECT_EQ(open(), 0) << "an item list stays over the closed drawer";
    // The category buttons are free again.
    game.tapCategory(3);
    EXPECT_EQ(s->currentCategory, 3);
    EXPECT_EQ(open(), 1);
}

INSTANTIATE_TEST_SUITE_P(Drawers, DrawerSlideTest, ::testing::Values(kScreens[3], kScreens[4], kScreens[5]), caseName);

}  // namespace
}  // namespace styling
