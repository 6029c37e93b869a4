// The paste made on the table: an ingredient dropped in or beside the bowl,
// each pour and its timing, the spoon's stir and the table scene going.
#include "tests/ceremonies/haldi_fixture.h"

namespace {

using namespace haldi_testing;

struct DropCase {
    const char* name;
    float pastTheEdge;  // how far past the bowl's left edge the finger goes (negative: short of it)
    bool pours;
};

const DropCase kDrops[] = {
    {"JustInsideTheBowl", 0.5f, true},
    {"JustOutsideTheBowl", -0.5f, false},
};

class HaldiDrop : public HaldiTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(HaldiDrop, PoursAtOnceInsideTheBowlAndComesBackOutsideIt) {
    const DropCase& c = GetParam();
    HaldiScreen* s = game->open(9);
    game->waitForIngredient(1);
    engine::Sprite* icon = s->ingredientIcons[1];
    engine::Sprite* held = s->heldIngredients[1];
    const Vec2 home = held->position();
    engine::Rect bowl = s->mixingBowl->worldBoundingBox();
    game->down(game->at(icon));
    ASSERT_EQ(s->held.tool(), 1);
    game->move({bowl.minX() - 40, bowl.midY()});
    EXPECT_EQ(s->held.tool(), 1);
    game->move({bowl.minX() + c.pastTheEdge, bowl.midY()});

    if (c.pours) {
        // The finger has not lifted, yet the pour has begun.
        EXPECT_EQ(s->held.tool(), HaldiScreen::kNoTool);
        EXPECT_FALSE(game->d().engine().input().enabled());
        game->d().run(0.7);
        EXPECT_EQ(held->position(), Vec2(136, 705));
        EXPECT_FLOAT_EQ(held->rotation(), 45);
        return;
    }
    EXPECT_EQ(s->held.tool(), 1);
    game->up({bowl.minX() + c.pastTheEdge, bowl.midY()});
    EXPECT_EQ(s->held.tool(), HaldiScreen::kNoTool);
    EXPECT_FALSE(game->d().engine().input().enabled());
    game->d().run(0.4);
    EXPECT_EQ(held->position(), home);
    EXPECT_FALSE(held->visible());
    EXPECT_TRUE(icon->visible());
    // The same ingredient again, once its tap pulse is over.
    game->waitForIngredient(1);
    game->down(game->at(icon));
    EXPECT_EQ(s->held.tool(), 1);
    EXPECT_TRUE(held->visible());
}

INSTANTIATE_TEST_SUITE_P(Edges, HaldiDrop, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

struct Pour {
    Vec2 point;  // in the panel layer
    float tilt;
};

// Each of the four pours: tilted over the bowl for 2 s with its particles and
// sound, back home by 3.2 s, the next ingredient in place when touches return at 4 s.
TEST_F(HaldiTest, EachPourTiltsOverTheBowlForTwoSecondsAndTheNextComesAtFour) {
    const Pour kPours[] = {{{136, 705}, 45}, {{163, 724}, 40}, {{479, 700}, -40}, {{144, 718}, 40}};
    HaldiScreen* s = game->open(10);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("ingredient " + std::to_string(k));
        game->waitForIngredient(k);
        engine::Sprite* held = s->heldIngredients[size_t(k)];
        const Vec2 home = held->position();
        game->down(game->at(s->ingredientIcons[size_t(k)]));
        game->move(game->at(s->mixingBowl));
        ASSERT_EQ(s->held.tool(), HaldiScreen::kNoTool);
        Since t(game->d());
        const std::string sound = "HG_" + std::to_string(k) + "_Tool.mp3";

        t.at(0.5);
        EXPECT_FALSE(s->pourEmitters[size_t(k)]->isActive());
        EXPECT_TRUE(game->soundIds(sound, true).empty());
        t.at(0.7);
        EXPECT_EQ(held->position(), kPours[k - 1].point);
        EXPECT_FLOAT_EQ(held->rotation(), kPours[k - 1].tilt);
        EXPECT_TRUE(s->pourEmitters[size_t(k)]->isActive());
        ASSERT_EQ(game->soundIds(sound, true).size(), 1u);
        int id = game->soundIds(sound, true).front();
        t.at(2.5);
        EXPECT_TRUE(s->pourEmitters[size_t(k)]->isActive());
        EXPECT_FALSE(game->stopped(id));
        t.at(2.7);
        EXPECT_FALSE(s->pourEmitters[size_t(k)]->isActive());
        EXPECT_TRUE(game->stopped(id));
        t.at(3.3);
        EXPECT_EQ(held->position(), home);
        EXPECT_FLOAT_EQ(held->rotation(), 0);
        EXPECT_FALSE(held->visible());
        // The first fill of paste only from the fourth ingredient on.
        EXPECT_EQ(s->pasteFirstFill->opacity() > 0, k == 4);
        t.at(3.9);
        EXPECT_FALSE(game->d().engine().input().enabled());
        t.at(4.05);
        EXPECT_TRUE(game->d().engine().input().enabled());
        EXPECT_TRUE(haldi_play::inPlace(game->d(), s->ingredientIcons[size_t(k + 1)]));
        EXPECT_EQ(s->ingredientIcons[size_t(k)]->position(), Vec2(-320, 100));
        EXPECT_EQ(s->pasteStirred->opacity(), 0);
    }
    EXPECT_EQ(s->pasteFirstFill->opacity(), 255);
}

// The fifth ingredient, the spoon, stirs where the others pour; the table
// scene goes 2.9 s after it reached the bowl and the hand is in place at 3.3 s.
TEST_F(HaldiTest, TheSpoonStirsAndTheTableSceneGoes) {
    HaldiScreen* s = game->open(9);
    game->dropIngredientsUpTo(4);
    game->waitForIngredient(5);
    engine::Sprite* spoon = s->heldIngredients[5];
    const Vec2 home = spoon->position();
    game->down(game->at(s->ingredientIcons[5]));
    game->move(game->at(s->mixingBowl));
    ASSERT_EQ(s->held.tool(), HaldiScreen::kNoTool);
    Since t(game->d());

    t.at(0.35);
    EXPECT_EQ(spoon->position(), Vec2(317, 562));
    EXPECT_FLOAT_EQ(spoon->rotation(), 0);
    EXPECT_FALSE(spoon->visible());
    EXPECT_TRUE(s->spoonInBowl->visible());
    ASSERT_EQ(game->soundIds("HG_5_Tool.mp3", true).size(), 1u);
    int stir = game->soundIds("HG_5_Tool.mp3", true).front();
    t.at(1.0);
    EXPECT_GT(s->pasteStirred->opacity(), 0);
    EXPECT_LT(s->pasteStirred->opacity(), 255);
    EXPECT_FALSE(game->stopped(stir));
    t.at(2.0);
    EXPECT_TRUE(game->stopped(stir));
    EXPECT_EQ(s->pasteStirred->opacity(), 255);
    EXPECT_TRUE(spoon->visible());
    t.at(2.4);
    EXPECT_EQ(spoon->position(), home);
    EXPECT_FALSE(spoon->visible());
    EXPECT_FALSE(s->spoonInBowl->visible());
    t.at(2.85);
    EXPECT_TRUE(s->inPreparation());
    t.at(2.95);
    EXPECT_FALSE(s->inPreparation());
    EXPECT_EQ(s->mixingBowl->worldBoundingBox().size.width, 0);
    t.at(3.25);
    EXPECT_FALSE(haldi_play::inPlace(game->d(), s->handIcon));
    t.at(3.35);
    EXPECT_TRUE(haldi_play::inPlace(game->d(), s->handIcon));
    EXPECT_TRUE(haldi_play::inPlace(game->d(), s->bowl));
    EXPECT_EQ(s->handIcon->position(), Vec2(500, 140));
    EXPECT_EQ(s->bowl->position(), Vec2(140, 120));
    t.at(4.05);
    EXPECT_TRUE(game->d().engine().input().enabled());
}

}  // namespace
