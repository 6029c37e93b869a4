// The haldi ceremonies played by touches alone: from the level map's third
// icon, the bride's haldi to its end, Next to the groom's, and his Next to the
// henna chooser for the hands.
#include <string>
#include <vector>

#include "game/app/LoadingScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/haldi_players.h"
#include "tests/support/players/map_players.h"

namespace {

class HaldiPlaythrough : public ::testing::Test {
protected:
    void SetUp() override {
        game_testing::resetGameGlobals();
        driver = std::make_unique<GameDriver>();
        driver->frames(1);
    }

    bool showing(const std::string& picture) { return driver->findPicture(picture) != nullptr; }
    // Taps the Next that shows and waits for the screen it opens.
    void next(const std::string& screen) {
        engine::Node* n = driver->findPicture("Next.png");
        ASSERT_TRUE(n && n->visible());
        driver->run(0.5);
        driver->tap(n);
        ASSERT_EQ(driver->screen(), "LoadingScreen");
        ASSERT_TRUE(driver->runUntilScreen(screen, 6)) << "Next did not lead to " << screen;
    }

    std::unique_ptr<GameDriver> driver;
};

TEST_F(HaldiPlaythrough, BrideThenGroomFromTheMapToTheHennaChooser) {
    GameDriver& d = *driver;
    d.engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(2)); });
    ASSERT_TRUE(playMapIcon(d, 3));

    // The bride's haldi.
    ASSERT_TRUE(d.runUntilScreen("HaldiScreen", 6));
    EXPECT_EQ(sceneName, 9);
    EXPECT_TRUE(showing("HG_B_Character.png"));
    EXPECT_TRUE(showing("HG_Table.png"));
    ASSERT_TRUE(playHaldiPreparation(d));
    EXPECT_EQ(driver->lastCompleteLevel(), 1);
    ASSERT_TRUE(playHaldiCeremony(d));
    EXPECT_EQ(driver->lastCompleteLevel(), 4);

    // The groom's, from the bride's Next.
    next("HaldiScreen");
    EXPECT_EQ(sceneName, 10);
    EXPECT_TRUE(showing("HG_G_Character.png"));
    EXPECT_FALSE(showing("HG_B_Character.png"));
    EXPECT_FALSE(d.findPicture("Next.png")->visible());
    ASSERT_TRUE(playHaldi(d));
    EXPECT_EQ(driver->lastCompleteLevel(), 5);

    // On to the henna for the hands.
    next("HMahendiSelectionScreen");
    EXPECT_EQ(sceneName, 11);
    EXPECT_EQ(selectedMainLevel, 5);
    std::vector<std::string> seen = driver->screensShown();
    const std::vector<std::string> expected{"LevelScreen",  "LoadingScreen", "HaldiScreen", "LoadingScreen",
                                            "HaldiScreen",  "LoadingScreen", "HMahendiSelectionScreen"};
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - long(expected.size()), seen.end()), expected);
}

}  // namespace
