// The hair spa on a phone, a long phone and a tablet: the tools come into view,
// the tool in hand stays under the finger, the level can be finished, and every
// burst lands on the hair as on the design shape.
#include "engine/particles/particle_emitter.h"
#include "tests/care/hair_spa_fixture.h"
#include "tests/support/shapes.h"

namespace care {
namespace {

class HairSpaShapes : public HairSpaTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The whole level played; each tool's burst and the finale from the hair, the
    // hair from the panel.
    shapes::Spots burstSpots(engine::Size window) {
        game.reset();  // one game at a time
        game_testing::resetGameGlobals();
        HairSpaScreen* s = open("null", window);
        EXPECT_TRUE(playHairSpa(*game));
        game->run(0.5);
        const engine::Vec2 hair = shapes::worldOf(s->hair1);
        shapes::Spots spots{{"hair from the panel", hair - s->panelLayer->toWorldSpace({0, 0})}};
        int burst = 0;
        for (auto& c : s->hintHelper->children())
            if (auto* e = dynamic_cast<engine::ParticleEmitter*>(c.get()))
                spots.push_back({e->file() == "full_clean.plist" ? std::string("finale")
                                                                 : "burst " + std::to_string(++burst),
                                 shapes::worldOf(e) - hair});
        return spots;
    }
};

TEST_P(HairSpaShapes, TheToolFollowsTheFingerAndTheLevelFinishes) {
    HairSpaScreen* s = open("null", GetParam());
    take(1);
    engine::Vec2 finger = fingerOver(1, spots(1)[5]);
    move(finger);
    engine::Vec2 held = s->heldTools[1]->parent()->toWorldSpace(s->heldTools[1]->position());
    EXPECT_NEAR(held.x, finger.x, 0.01f);
    EXPECT_NEAR(held.y, finger.y, 0.01f);
    engine::Vec2 dot = s->playLayer->toWorldSpace(s->eraserDot->position());
    EXPECT_NEAR(dot.x, finger.x, 0.01f);
    EXPECT_NEAR(dot.y, finger.y + 60, 0.01f) << "the cream comes out just above the finger";
    up(finger);

    ASSERT_TRUE(playHairSpa(*game));
    engine::Size v = game->engine().view().visibleSize();
    engine::Vec2 next = GameDriver::center(s->nextButton);
    EXPECT_TRUE(next.x > 0 && next.x < v.width && next.y > 0 && next.y < v.height);
}

TEST_P(HairSpaShapes, EveryBurstLandsOnTheHairAsOnTheDesignShape) {
    shapes::Spots design = burstSpots(shapes::kDesignShape);
    shapes::expectAsOnDesignShape(design, burstSpots(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Windows, HairSpaShapes,
                         ::testing::Values(engine::Size{640, 1136}, engine::Size{1080, 2340}, engine::Size{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
}  // namespace care
