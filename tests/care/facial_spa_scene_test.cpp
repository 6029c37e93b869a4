// The facial spa as it opens, on a phone of the design shape, a long phone
// and a tablet: the face centred in the view, the first pair of tools on the
// panel, the later ones waiting off to the right, the states they start in.
#include "tests/care/facial_spa_fixture.h"

namespace {

using namespace facial_spa_testing;

class SceneTest : public FacialSpaTest, public ::testing::WithParamInterface<engine::Size> {};

bool inside(const engine::Rect& outer, Vec2 p) { return outer.contains(p); }

TEST_P(SceneTest, OpensWithTheFirstPairOnThePanel) {
    open(0, GetParam());
    const engine::Size visible = game->engine().view().visibleSize();
    const engine::Rect view{0, 0, visible.width, visible.height};

    // The play area and the strip sit where the design area is centred.
    EXPECT_EQ(spa->playLayer->position(), Vec2(GameLayerPositionX, GameLayerPositionY));
    EXPECT_EQ(spa->panelStrip->position(), Vec2(GameLayerPositionX, GameLayerPositionY));
    EXPECT_TRUE(inside(view, at(spa->face)));
    EXPECT_NEAR(at(spa->face).x, visible.width / 2, 5);
    // The canvas with the face's snapshot lies square on the play area, a view's size.
    engine::Rect canvas = spa->canvas->worldBoundingBox();
    const Vec2 origin = onScreen({0, 0});
    EXPECT_NEAR(canvas.minX(), origin.x, 1);
    EXPECT_NEAR(canvas.minY(), origin.y, 1);
    EXPECT_NEAR(canvas.size.width, visible.width, 1);
    EXPECT_NEAR(canvas.size.height, visible.height, 1);
    EXPECT_TRUE(canvas.contains(at(spa->face)));

    const engine::Rect panel = spa->panelBackground->worldBoundingBox();
    for (int t = 1; t <= spa_View::kTools; ++t) {
        engine::Sprite* icon = spa->toolIcons[size_t(t)];
        SCOPED_TRACE("tool " + std::to_string(t));
        EXPECT_EQ(icon->opacity(), t <= 2 ? 255 : 254);
        EXPECT_EQ(inside(view, at(icon)), t <= 2);
        if (t <= 2) {
            EXPECT_TRUE(inside(panel, at(icon)));
        }
    }
    EXPECT_EQ(spa->heldTools[10]->opacity(), 254);
    EXPECT_EQ(spa->sliceImage->opacity(), 254);
    // The mask waits under the snapshot; no sensor is reached yet.
    EXPECT_EQ(spa->mask->pictureFile(), "mask_1.png");
    EXPECT_EQ(spa->mask->opacity(), 255);
    EXPECT_NE(spa->mask->tag(), 10);
    for (engine::Sprite* s : spa->sensors) {
        EXPECT_EQ(s->tag(), 1);
        EXPECT_FALSE(s->visible());
    }

    EXPECT_TRUE(inside(view, at(spa->menuButton)));
    EXPECT_TRUE(inside(view, at(spa->moreButton)));
    EXPECT_FALSE(spa->nextButton->visible());
    EXPECT_FALSE(nextShows(d()));
    EXPECT_EQ(spa->clockOverlay->scale(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, SceneTest,
                         ::testing::ValuesIn(kWindows), windowName);

TEST_F(FacialSpaTest, MenuAndTheBackKeyLeadToTheLevelMap) {
    open(0);
    d().back();
    EXPECT_TRUE(d().runUntilScreen("LevelScreen", 6));
    EXPECT_EQ(sceneName, 2);

    open(0);
    d().tap(at(spa->menuButton));
    EXPECT_TRUE(d().runUntilScreen("LevelScreen", 6));
    EXPECT_EQ(sceneName, 2);
}

}  // namespace
