// The bride and groom figures as the styling screens build them: layer order,
// the close-up's body, the full-length bride's head layer, the groom's order,
// and item 1 everywhere on a fresh launch.
#include "game/styling/DressupScreen.h"
#include "game/styling/GDressupScreen.h"
#include "game/styling/MakeupScreen.h"
#include "styling_fixture.h"

using namespace engine;

namespace styling {
namespace {

// The pictures of a container's sprites, back to front (emitters left out).
std::vector<std::string> pictures(Node* container) {
    std::vector<std::string> out;
    for (auto& c : container->children())
        if (auto* s = dynamic_cast<Sprite*>(c.get())) out.push_back(s->pictureFile());
    return out;
}

std::vector<std::string> faceSet(bool withBody) {
    std::vector<std::string> out = {"MUS_Eye_White.png", "MUS_Item_2_1.png"};
    if (withBody) out.push_back("MUS_body.png");
    for (const char* p : {"MUS_Face.png", "MUS_Item_4_1.png", "MUS_Item_5_1.png", "MUS_Item_3_1.png",
                          "MUS_Item_6_1.png", "MUS_Item_8_1.png", "MUS_Item_1_1.png", "MUS_Item_7_1.png",
                          "MUS_Item_9_1.png", "MUS_Item_10_1.png", "MUS_Nosering.png"})
        out.push_back(p);
    return out;
}

TEST_F(StylingTest, TheCloseUpBrideDrawsTheBodyBehindTheFace) {
    auto* s = dynamic_cast<MakeupScreen*>(game->open(kScreens[0]));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pictures(s->playLayer), faceSet(true));
    EXPECT_FLOAT_EQ(s->layerSprites[8]->position().y, 303 * designScaleY());
}

TEST_F(StylingTest, TheFullLengthBrideWearsHerHeadAtTwentyNinePercentOverTheDress) {
    auto* s = dynamic_cast<DressupScreen*>(game->open(kScreens[1]));
    ASSERT_NE(s, nullptr);
    auto& kids = s->figureLayer->children();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0].get(), s->layerSprites[11]);
    EXPECT_EQ(s->layerSprites[11]->pictureFile(), "MUS_Item_11_1.png");
    EXPECT_EQ(kids[1].get(), s->headLayer);
    EXPECT_FLOAT_EQ(s->headLayer->scaleX(), 0.29f);
    EXPECT_FLOAT_EQ(s->headLayer->scaleY(), 0.29f);
    EXPECT_EQ(pictures(s->headLayer), faceSet(false));
    EXPECT_FLOAT_EQ(s->layerSprites[8]->position().y, 308 * designScaleY());
    EXPECT_EQ(game->driver().findPicture("MUS_body.png"), nullptr);
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(s->layerSprites[size_t(c)]->parent(), s->headLayer) << c;
}

TEST_F(StylingTest, TheGroomWearsHisTurbanInFrontOfHisDress) {
    auto* s = dynamic_cast<GDressupScreen*>(game->open(kScreens[2]));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pictures(s->figureLayer), (std::vector<std::string>{"GDUS_Item_1_1.png", "GDUS_Item_2_1.png"}));
    // The groom belongs to the play area, with the panels.
    EXPECT_EQ(s->figureLayer->position(), s->panelLayer->position());
}

// Whatever was chosen before is what a new screen builds from.
TEST_F(StylingTest, TheFiguresAreBuiltFromTheSelections) {
    s_lips = 7;
    s_hair = 4;
    s_dress = 5;
    s_g_safa = 3;
    auto* m = dynamic_cast<MakeupScreen*>(game->open(kScreens[0]));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->layerSprites[6]->pictureFile(), "MUS_Item_6_7.png");
    EXPECT_EQ(m->layerSprites[1]->pictureFile(), "MUS_Item_1_4.png");
    auto* d = dynamic_cast<DressupScreen*>(game->open(kScreens[1]));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->layerSprites[6]->pictureFile(), "MUS_Item_6_7.png");
    EXPECT_EQ(d->layerSprites[6]->parent(), d->headLayer);
    EXPECT_EQ(d->layerSprites[11]->pictureFile(), "MUS_Item_11_5.png");
    auto* g = dynamic_cast<GDressupScreen*>(game->open(kScreens[2]));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->layerSprites[2]->pictureFile(), "GDUS_Item_2_3.png");
}

}  // namespace
}  // namespace styling
