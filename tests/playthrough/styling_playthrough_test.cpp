// The styling levels played by touches and keys alone: from the level map,
// make-up to completion, then Next through the waist belt, the bride and the
// groom to the photo shoot's route; then the hand and foot decorations from
// their map icons, the foot's Next leading back to make-up. What one screen
// chooses shows on the next.
#include <array>
#include <string>
#include <vector>

#include "game/menus/LevelScreen.h"
#include "game/styling/DecorationScreen.h"
#include "game/styling/DressupScreen.h"
#include "game/styling/GDressupScreen.h"
#include "game/styling/MakeupScreen.h"
#include "tests/styling/styling_fixture.h"
#include "tests/support/players/map_players.h"

namespace {

using styling::StylingGame;

class StylingPlaythrough : public ::testing::Test {
protected:
    void SetUp() override {
        game_testing::resetGameGlobals();
        game = std::make_unique<StylingGame>();
    }

    GameDriver& driver() { return game->driver(); }

    // On the map: lets it glide, swipes to the level's page and taps its icon.
    void playFromMap(int level, const std::string& screen) {
        ASSERT_TRUE(driver().runUntilScreen("LevelScreen", 6));
        driver().run(1.2);
        engine::Pager* pager = levelMap(driver())->levelPager;
        swipeMapToPage(driver(), *pager, level - 1);
        ASSERT_EQ(pager->currentPage(), level - 1);
        game->tapNode(pager->page(size_t(level - 1)));
        ASSERT_TRUE(driver().runUntilScreen(screen, 6)) << "level " << level;
        game->settle();
    }
    // Taps the visible Next and waits for the screen it leads to.
    void next(const std::string& screen) {
        ASSERT_TRUE(game->nextVisible());
        game->tapNode(game->screen()->nextButton);
        ASSERT_TRUE(driver().runUntilScreen(screen, 6)) << "Next did not lead to " << screen;
        game->settle();
    }
    // Applies item[c] to every category c, in order, completing the level.
    void applyAll(const std::vector<int>& items) {
        for (size_t c = 1; c < items.size(); ++c) {
            EXPECT_FALSE(game->nextVisible()) << "complete before category " << c;
            game->apply(int(c), items[c]);
        }
        EXPECT_TRUE(game->nextVisible());
    }
    // The bride's make-up layers as the running screen shows them.
    std::vector<std::string> brideMakeup() {
        std::vector<std::string> out;
        auto* m = game->screenAs<MakeupScreen>();
        auto* d = game->screenAs<DressupScreen>();
        for (int c = 1; c <= 10; ++c) {
            engine::Sprite* s = m ? m->layerSprites[size_t(c)] : d ? d->layerSprites[size_t(c)] : nullptr;
            out.push_back(s ? s->pictureFile() : "<none>");
        }
        return out;
    }
    static std::vector<std::string> makeupPictures(const std::vector<int>& items) {
        std::vector<std::string> out;
        for (int c = 1; c <= 10; ++c)
            out.push_back("MUS_Item_" + std::to_string(c) + "_" + std::to_string(items[size_t(c)]) + ".png");
        return out;
    }

    std::unique_ptr<StylingGame> game;
};

TEST_F(StylingPlaythrough, MakeupBeltBrideAndGroomThenTheHandsAndFeet) {
    driver().engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(2)); });
    driver().frames(1);

    // Make-up from its icon: every category, the lips as item 7.
    playFromMap(9, "MakeupScreen");
    EXPECT_EQ(brideMakeup(), makeupPictures({0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const std::vector<int> makeup{0, 3, 5, 7, 9, 3, 7, 5, 9, 3, 5};
    applyAll(makeup);
    EXPECT_EQ(brideMakeup(), makeupPictures(makeup));
    EXPECT_EQ(s_lips, 7);
    EXPECT_EQ(driver().lastCompleteLevel(), 10);

    // The waist belt: its three pieces.
    next("KamerbandhScreen");
    applyAll({0, 5, 3, 9});
    EXPECT_EQ(driver().lastCompleteLevel(), 11);

    // The bride wears the make-up chosen before; then all eleven again, new lips and hair, dress 5.
    next("DressupScreen");
    EXPECT_EQ(brideMakeup(), makeupPictures(makeup));
    auto* bride = game->screenAs<DressupScreen>();
    ASSERT_NE(bride, nullptr);
    EXPECT_EQ(bride->layerSprites[6]->parent(), bride->headLayer);
    EXPECT_EQ(bride->layerSprites[11]->pictureFile(), "MUS_Item_11_1.png");
    std::vector<int> dressed = makeup;
    dressed[1] = 1;
    dressed[6] = 9;
    dressed.push_back(5);
    applyAll(dressed);
    EXPECT_EQ(s_lips, 9);
    EXPECT_EQ(s_dress, 5);
    EXPECT_EQ(driver().lastCompleteLevel(), 12);

    // The groom: dress 3, turban 7.
    next("GDressupScreen");
    applyAll({0, 3, 7});
    EXPECT_EQ(s_g_dress, 3);
    EXPECT_EQ(s_g_safa, 7);
    EXPECT_EQ(driver().lastCompleteLevel(), 13);
    next("Photo_Shoot");
    EXPECT_EQ(sceneName, 8);

    // The hands from their icon, with the hands' henna design.
    driver().back();
    playFromMap(6, "HDecorationScreen");
    auto* hands = dynamic_cast<DecorationScreen*>(game->screen());
    ASSERT_NE(hands, nullptr);
    EXPECT_NE(driver().findPicture("HMS_Red_1.png"), nullptr);
    applyAll({0, 3, 5, 7, 9});
    EXPECT_EQ(hands->rightLimb->childByTag(2)->parent(), hands->rightLimb);
    EXPECT_EQ(styling::shownOn("HDecorationScreen", hands, 2, true), "HDS_item_2_5.png");
    next("HMahendiSelectionScreen");
    EXPECT_EQ(sceneName, 12);

    // The feet from their icon; their Next leads to make-up, which shows the bride's latest make-up.
    driver().back();
    playFromMap(8, "LDecorationScreen");
    EXPECT_NE(driver().findPicture("LMS_Red_1.png"), nullptr);
    applyAll({0, 7, 3, 5});
    next("MakeupScreen");
    EXPECT_EQ(sceneName, 4);
    EXPECT_EQ(brideMakeup(), makeupPictures(dressed));

    // Levels below the furthest one reached report nothing new.
    EXPECT_EQ(driver().lastCompleteLevel(), 13);
    std::vector<std::string> expected{"LevelScreen"};
    for (const char* screen : {"MakeupScreen", "KamerbandhScreen", "DressupScreen", "GDressupScreen", "Photo_Shoot",
                               "LevelScreen", "HDecorationScreen", "HMahendiSelectionScreen", "LevelScreen",
                               "LDecorationScreen", "MakeupScreen"}) {
        expected.push_back("LoadingScreen");
        expected.push_back(screen);
    }
    std::vector<std::string> seen = driver().screensShown();
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - long(expected.size()), seen.end()), expected);
}

}  // namespace
