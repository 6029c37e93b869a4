// Where the henna application's bursts go, where its play area stays and where
// its tools come to rest, on the plain phone, a long phone and a tablet (the
// play area lies offset on the two last).
#include "henna_fixture.h"
#include "tests/support/shapes.h"

using namespace engine;

namespace henna {
namespace {

struct Bursts {
    Vec2 onLimb[2];  // each tool burst from its limb's position
    Vec2 finale;
};

// Plays the hands to the end on one window shape and says where everything burst.
Bursts playAndWatch(Size window) {
    SCOPED_TRACE(shapeName(window));
    game_testing::resetGameGlobals();
    HennaGame game(window);
    HMahendiScreen* s = game.openApplication(kHands, 1);
    Bursts out{};
    if (!s) {
        ADD_FAILURE() << "no application";
        return out;
    }
    // The snapshot leaves the play area centred where the window put it.
    EXPECT_EQ(s->playLayer->position(), Vec2(GameLayerPositionX, GameLayerPositionY));
    EXPECT_EQ(s->panelLayer->position(), s->playLayer->position());
    if (window == kTablet) {
        EXPECT_GT(GameLayerPositionX, 50);
    }
    if (window == kLongPhone) {
        EXPECT_GT(GameLayerPositionY, 50);
    }

    Sprite* limbs[2] = {s->leftLimb, s->rightLimb};
    for (int tool = 1; tool <= 3; ++tool) {
        if (tool < 3) {
            game.finish(tool);
        } else {
            EXPECT_TRUE(game.pick(3));
            game.rubOnePoint(51);
            EXPECT_TRUE(s->finaleEmitter->isActive());
        }
        for (int k = 0; k < 2; ++k) {
            Vec2 burst = s->toWorldSpace(s->starEmitters[k]->position());
            EXPECT_TRUE(limbs[k]->worldBoundingBox().contains(burst)) << "tool " << tool << " limb " << k;
            out.onLimb[k] = burst - limbs[k]->toWorldSpace({0, 0});
        }
    }
    out.finale = s->toWorldSpace(s->finaleEmitter->position());
    // The middle of the design area, which is the middle of the view.
    Vec2 middle = s->playLayer->toWorldSpace({320, 568});
    EXPECT_NEAR(out.finale.x, middle.x, 0.01f);
    EXPECT_NEAR(out.finale.y, middle.y, 0.01f);
    Size view = game.driver().engine().view().visibleSize();
    EXPECT_NEAR(out.finale.x, view.width / 2, 0.01f);
    EXPECT_NEAR(out.finale.y, view.height / 2, 0.01f);
    return out;
}

TEST(HennaLayout, BurstsSitOnTheLimbsAndTheFinaleInTheMiddleOnEveryWindowShape) {
    Bursts phone = playAndWatch(kPhone);
    for (Size window : {kLongPhone, kTablet}) {
        Bursts b = playAndWatch(window);
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(b.onLimb[k].x, phone.onLimb[k].x, 0.01f) << shapeName(window) << " limb " << k;
            EXPECT_NEAR(b.onLimb[k].y, phone.onLimb[k].y, 0.01f) << shapeName(window) << " limb " << k;
        }
    }
}

// Each tool once put down and once done, where its picture comes to rest, from
// its icon's place in the panel.
shapes::Spots restingTools(Size window) {
    game_testing::resetGameGlobals();
    HennaGame game(window);
    HMahendiScreen* s = game.openApplication(kHands, 1);
    if (!s) {
        ADD_FAILURE() << "no application";
        return {};
    }
    const char* names[] = {"", "applicator", "fan", "shower"};
    const Vec2 slot = s->panelLayer->toWorldSpace({320, 100});
    shapes::Spots spots;
    for (int tool = HMahendiScreen::Applicator; tool <= HMahendiScreen::Shower; ++tool) {
        EXPECT_TRUE(game.pick(tool)) << names[tool];
        game.move(GameDriver::center(s->leftLimb));
        game.lift();
        game.driver().run(0.7);
        spots.push_back({std::string(names[tool]) + " put down", shapes::worldOf(s->heldImages[size_t(tool)]) - slot});
        game.finish(tool);
        spots.push_back({std::string(names[tool]) + " done", shapes::worldOf(s->heldImages[size_t(tool)]) - slot});
    }
    return spots;
}

class HennaShapes : public ::testing::TestWithParam<Size> {};

TEST_P(HennaShapes, EachToolSlidesHomeToItsIconAsOnTheDesignShape) {
    shapes::Spots design = restingTools(kPhone);
    shapes::expectAsOnDesignShape(design, restingTools(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, HennaShapes, ::testing::Values(kPhone, kLongPhone, kTablet),
                         [](const auto& info) { return shapeName(info.param); });

}  // namespace
}  // namespace henna
