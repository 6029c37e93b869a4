// The henna levels in the chain's order, by touches alone: from the map's icon
// 5, the hands' chooser, the henna and the hand decoration; Next to the feet's
// chooser, the henna and the foot decoration; Next to make-up. The design
// chosen for each limb is the one its decoration shows.
#include <string>
#include <vector>

#include "tests/styling/styling_fixture.h"
#include "tests/support/players/henna_players.h"
#include "tests/support/players/map_players.h"

namespace {

class HennaPlaythrough : public ::testing::Test {
protected:
    void SetUp() override {
        game_testing::resetGameGlobals();
        game = std::make_unique<styling::StylingGame>();
    }

    GameDriver& driver() { return game->driver(); }
    // Taps the pulsing Next of the running screen and waits for `screen`.
    void next(const std::string& screen) {
        auto shown = driver().find([](engine::Node* n) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            return s && s->visible() && s->pictureFile() == "Next.png";
        });
        ASSERT_EQ(shown.size(), 1u) << "no Next on " << driver().screen();
        game->tapNode(shown.front());
        ASSERT_TRUE(driver().runUntilScreen(screen, 6)) << "Next did not lead to " << screen;
        game->settle();
    }
    // Both limbs of the decoration show this picture.
    void expectOnBothLimbs(const std::string& picture) {
        EXPECT_EQ(driver().find([&](engine::Node* n) {
                      auto* s = dynamic_cast<engine::Sprite*>(n);
                      return s && s->pictureFile() == picture;
                  }).size(),
                  2u)
            << picture;
    }
    void decorate(const std::vector<int>& items) {
        for (size_t c = 1; c < items.size(); ++c) game->apply(int(c), items[c]);
    }

    std::unique_ptr<styling::StylingGame> game;
};

TEST_F(HennaPlaythrough, HandsThenFeetFromTheMapToMakeup) {
    driver().engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(2)); });
    driver().frames(1);
    ASSERT_TRUE(playMapIcon(driver(), 5));
    EXPECT_EQ(sceneName, 11);

    // The hands: a free design, the three tools, then their decoration.
    ASSERT_TRUE(playHennaChooser(driver(), 7));
    ASSERT_TRUE(playHenna(driver()));
    EXPECT_EQ(driver().lastCompleteLevel(), 6);
    next("HDecorationScreen");
    EXPECT_EQ(sceneName, 13);
    expectOnBothLimbs("HMS_Red_7.png");
    decorate({0, 3, 5, 7, 9});
    EXPECT_EQ(driver().lastCompleteLevel(), 7);

    // The feet: a locked design, watched for, then the tools and their decoration.
    next("HMahendiSelectionScreen");
    EXPECT_EQ(sceneName, 12);
    EXPECT_NE(driver().findPicture("RS_Get_Free.png"), nullptr);
    ASSERT_TRUE(playHennaChooser(driver(), 4));
    EXPECT_EQ(l_mahendi, 4);
    EXPECT_EQ(h_mahendi, 7);
    ASSERT_TRUE(playHenna(driver()));
    EXPECT_EQ(driver().lastCompleteLevel(), 8);
    next("LDecorationScreen");
    EXPECT_EQ(sceneName, 14);
    expectOnBothLimbs("LMS_Red_4.png");
    decorate({0, 7, 3, 5});
    EXPECT_EQ(driver().lastCompleteLevel(), 9);
    next("MakeupScreen");
    EXPECT_EQ(sceneName, 4);

    std::vector<std::string> expected{"LevelScreen"};
    for (const char* screen : {"LoadingScreen", "HMahendiSelectionScreen", "HMahendiScreen", "LoadingScreen",
                               "HDecorationScreen", "LoadingScreen", "HMahendiSelectionScreen", "HMahendiScreen",
                               "LoadingScreen", "LDecorationScreen", "LoadingScreen", "MakeupScreen"})
        expected.push_back(screen);
    std::vector<std::string> seen = driver().screensShown();
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - long(expected.size()), seen.end()), expected);
}

}  // namespace
