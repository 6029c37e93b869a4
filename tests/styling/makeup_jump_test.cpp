// The make-up screen's jumping copy: its start size, its 0.3 s flight onto the
// layer, the selection written at the tap and the picture swapped at landing.
#include "game/styling/MakeupScreen.h"
#include "styling_fixture.h"

using namespace engine;

namespace styling {
namespace {

// One row per category flown. Category 1 starts at 0.2 of the design scale and the others at 0.5,
// so a single shared start size would fail a row.
struct Jump {
    int category;
    float startScale;  // times the design scale
};

void PrintTo(const Jump& j, std::ostream* os) { *os << "category " << j.category; }

class MakeupJumpTest : public StylingTest, public ::testing::WithParamInterface<Jump> {};

// The landing is bracketed by frames: 0.3 s is 18 frames at 60 a second, so the picture must still
// be the old one after 17 frames and the new one after 19.
TEST_P(MakeupJumpTest, TheCopyGrowsOntoTheLayerAndThePictureChangesWhenItLands) {
    const Jump& j = GetParam();
    auto* s = dynamic_cast<MakeupScreen*>(game->open(kScreens[0]));
    ASSERT_NE(s, nullptr);
    GameDriver& d = game->driver();
    const int c = j.category;
    // Category 1 gets no tap because the screen already opens on it; tapItemNow needs an open
    // category.
    if (c != 1) game->tapCategory(c);
    Sprite* layer = s->layerSprites[size_t(c)];
    const std::string before = layer->pictureFile();
    const std::string chosen = "MUS_Item_" + std::to_string(c) + "_3.png";
    // If the layer already showed item 3, the swap could not be seen.
    ASSERT_NE(before, chosen);

    // tapItem would not do here: it settles for 0.6 s, well past the landing.
    game->tapItemNow(3);
    EXPECT_EQ(*brideSelections()[size_t(c)], 3) << "written at the tap";
    EXPECT_EQ(layer->pictureFile(), before);
    ASSERT_NE(s->flyingCopy, nullptr);
    // This reference keeps the copy alive once the screen lets go of it, so its parent, place and
    // scale can still be read after landing.
    RefPtr<Sprite> copy = s->flyingCopy;
    EXPECT_EQ(copy->pictureFile(), chosen);
    EXPECT_EQ(copy->parent(), s->playLayer);
    EXPECT_EQ(copy->localZ(), 100);
    EXPECT_FLOAT_EQ(copy->scaleX(), j.startScale * designScaleX());
    EXPECT_FLOAT_EQ(copy->scaleY(), j.startScale * designScaleY());
    EXPECT_NE(copy->position(), layer->position());

    d.frames(17);
    EXPECT_EQ(layer->pictureFile(), before) << "swapped before landing";
    EXPECT_NE(s->flyingCopy, nullptr);
    d.frames(2);
    EXPECT_EQ(layer->pictureFile(), chosen);
    EXPECT_EQ(s->flyingCopy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_NEAR(copy->position().x, layer->position().x, 0.01);
    EXPECT_NEAR(copy->position().y, layer->position().y, 0.01);
    EXPECT_FLOAT_EQ(copy->scaleX(), designScaleX());
    EXPECT_FLOAT_EQ(copy->scaleY(), designScaleY());
    EXPECT_TRUE(s->itemEmitter->isActive());
    EXPECT_EQ(s->itemEmitter->position(), layer->position());
    EXPECT_TRUE(s->doneFlags[size_t(c)]);
}

INSTANTIATE_TEST_SUITE_P(Categories, MakeupJumpTest,
                         ::testing::Values(Jump{1, 0.2f}, Jump{2, 0.5f}, Jump{6, 0.5f}, Jump{10, 0.5f}),
                         [](const auto& info) { return "Category" + std::to_string(info.param.category); });

// Each apply settles for 0.6 s, so nine items have landed before the tenth is tapped. That one
// goes through tapItemNow and is still in the air when the first checks run; 0.35 s is 21 frames,
// enough for its 18.
TEST_F(StylingTest, MakeupCompletesOnTheTenthLandingNotTheTenthTap) {
    game->open(kScreens[0]);
    for (int c = 1; c <= 9; ++c) game->apply(c, 1);
    game->tapCategory(10);
    game->tapItemNow(5);
    EXPECT_FALSE(game->nextVisible());
    EXPECT_EQ(game->completeLevelWrites(), 0);
    game->driver().run(0.35);
    EXPECT_TRUE(game->nextVisible());
    EXPECT_EQ(game->completeLevelWrites(), 1);
}

}  // namespace
}  // namespace styling
