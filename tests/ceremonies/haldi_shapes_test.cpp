// The haldi on a long phone and a tablet, where the play area lies offset: the
// tool in hand stays under the finger, and the table, the bowl, the pours, the
// puffs, the figure's bursts, the clock and the tools at rest sit where they
// sit on the design shape, each against what it belongs to.
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "tests/ceremonies/haldi_fixture.h"
#include "tests/support/shapes.h"

namespace {

using namespace haldi_testing;
using shapes::Spots;
using shapes::worldOf;

class HaldiShapes : public ::testing::TestWithParam<engine::Size> {};

// The bursts the screen's helper has made so far, in order.
std::vector<engine::ParticleEmitter*> bursts(HaldiScreen* s) {
    std::vector<engine::ParticleEmitter*> out;
    for (auto& c : s->hintHelper->children())
        if (auto* e = dynamic_cast<engine::ParticleEmitter*>(c.get())) out.push_back(e);
    return out;
}

Vec2 middleOfView(GameDriver& d) {
    engine::Size v = d.engine().view().visibleSize();
    return {v.width / 2, v.height / 2};
}

// The table scene: its backgrounds, the table and bowl against the panel, the
// first pour against the bowl, and every puff over the bowl.
Spots preparationSpots(engine::Size window) {
    game_testing::resetGameGlobals();
    HaldiGame game(window);
    HaldiScreen* s = game.open(9);
    game.waitForIngredient(1);
    Spots spots;
    for (auto& c : s->preparationLayer->children())
        for (const char* picture : {"BG_BLACK.png", "HG_BG.jpg"})
            if (haldi_play::pictureOf(c.get()) == picture)
                spots.push_back({std::string(picture) + " from the middle of the view", worldOf(c.get()) - middleOfView(game.d())});
    const Vec2 panel = s->preparationPanelLayer->toWorldSpace({0, 0});
    const Vec2 bowl = worldOf(s->mixingBowl);
    spots.push_back({"bowl from the panel", bowl - panel});
    spots.push_back({"table from the panel", worldOf(game.d().findPicture("HG_Table.png")) - panel});

    game.down(HaldiGame::at(s->ingredientIcons[1]));
    game.move(HaldiGame::at(s->mixingBowl));
    game.up(HaldiGame::at(s->mixingBowl));
    game.d().run(0.65);  // moved to its pour point and tilted
    spots.push_back({"water from the bowl", worldOf(s->heldIngredients[1]) - bowl});
    spots.push_back({"its stream from the bowl", worldOf(s->pourEmitters[1]) - bowl});

    EXPECT_TRUE(playHaldiPreparation(game.d()));
    int puff = 0;
    for (engine::ParticleEmitter* e : bursts(s))
        spots.push_back({"puff " + std::to_string(++puff) + " from the bowl", worldOf(e) - bowl});
    return spots;
}

// The ceremony: the figure against its panel, the clock and the bursts on the
// figure, and the hand and the shower where they slide home.
Spots ceremonySpots(engine::Size window) {
    game_testing::resetGameGlobals();
    HaldiGame game(window);
    HaldiScreen* s = game.open(9);
    game.toCeremony();
    const size_t puffs = bursts(s).size();
    const Vec2 panel = s->toolPanelLayer->toWorldSpace({0, 0});
    const Vec2 figure = worldOf(s->character);
    Spots spots{{"figure from the panel", figure - panel}};

    game.rubPasteOn();
    game.d().run(1.0);  // the clock shows from 0.6 s to 2.6 s
    EXPECT_GT(s->clockLayer->scaleX(), 0);
    spots.push_back({"clock from the figure", worldOf(s->clockFace) - figure});
    EXPECT_TRUE(playHaldiCeremony(game.d()));
    game.d().run(0.5);

    std::vector<engine::ParticleEmitter*> all = bursts(s);
    for (size_t i = puffs; i < all.size(); ++i)
        spots.push_back({"burst " + std::to_string(i - puffs + 1) + " from the figure", worldOf(all[i]) - figure});
    spots.push_back({"finale from the figure", worldOf(s->finaleEmitter) - figure});
    spots.push_back({"hand at rest from the panel", worldOf(s->heldHand) - panel});
    spots.push_back({"shower at rest from the panel", worldOf(s->heldShower) - panel});
    return spots;
}

TEST_P(HaldiShapes, TheTableScenePoursAndPuffsOverTheBowlAsOnTheDesignShape) {
    Spots design = preparationSpots(shapes::kDesignShape);
    shapes::expectAsOnDesignShape(design, preparationSpots(GetParam()));
}

TEST_P(HaldiShapes, TheCeremonyBurstsOnTheFigureAndItsToolsRestInThePanelAsOnTheDesignShape) {
    Spots design = ceremonySpots(shapes::kDesignShape);
    shapes::expectAsOnDesignShape(design, ceremonySpots(GetParam()));
}

TEST_P(HaldiShapes, TheHeldToolStaysUnderTheFinger) {
    game_testing::resetGameGlobals();
    HaldiGame game(GetParam());
    HaldiScreen* s = game.open(9);
    game.waitForIngredient(1);
    engine::Sprite* held = s->heldIngredients[1];
    Vec2 finger = HaldiGame::at(s->ingredientIcons[1]);
    game.down(finger);
    EXPECT_NEAR(worldOf(held).x, finger.x, 0.01);
    EXPECT_NEAR(worldOf(held).y, finger.y, 0.01);
    finger = finger + Vec2{-60, 150};
    game.move(finger);
    EXPECT_NEAR(worldOf(held).x, finger.x, 0.01);
    EXPECT_NEAR(worldOf(held).y, finger.y, 0.01);
    // Where the bowl shows is where it takes the ingredient.
    game.move(HaldiGame::at(s->mixingBowl));
    EXPECT_EQ(s->held.tool(), HaldiScreen::kNoTool);

    game.toCeremony();
    finger = HaldiGame::at(s->handIcon);
    game.down(finger);
    finger = finger + Vec2{-100, 300};
    game.move(finger);
    EXPECT_NEAR(worldOf(s->heldHand).x, finger.x, 0.01);
    EXPECT_NEAR(worldOf(s->heldHand).y, finger.y, 0.01);
    game.up(finger);

    ASSERT_TRUE(playHaldiCeremony(game.d()));
    engine::Size view = game.d().engine().view().visibleSize();
    EXPECT_NEAR(s->finaleEmitter->position().x, view.width / 2, 0.01);
    EXPECT_NEAR(s->finaleEmitter->position().y, view.height / 2, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Windows, HaldiShapes,
                         ::testing::Values(engine::Size{640, 1136}, engine::Size{1080, 2340}, engine::Size{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
