// The hair spa played by touches alone: from the home screen's Play and the
// map's first icon, the six tools to the end, Next to the facial spa, and on
// through it to the bride's haldi.
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/care_players.h"
#include "tests/support/players/map_players.h"

namespace {

class CarePlaythrough : public ::testing::Test {
protected:
    void SetUp() override {
        game_testing::resetGameGlobals();
        game = std::make_unique<GameDriver>();
    }

    std::unique_ptr<GameDriver> game;
};

TEST_F(CarePlaythrough, HairSpaFromTheMapThroughTheFacialSpaToTheHaldi) {
    ASSERT_TRUE(game->runUntilScreen("Main_Scrren", 5));
    game->run(2.5);  // the home screen's intro holds touches
    game->tap(game->findPicture("MS_Play.png"));
    ASSERT_TRUE(playMapIcon(*game, 1));
    ASSERT_TRUE(game->runUntilScreen("HairSpaScreen", 4));
    EXPECT_EQ(selectedMainLevel1, 1);

    const int before = game->lastCompleteLevel();
    ASSERT_TRUE(playHairSpa(*game));
    EXPECT_EQ(game->lastCompleteLevel(), 2);
    EXPECT_LT(before, 2);

    game->run(1.0);
    game->tap(care_players::running<HairSpaScreen>(*game)->nextButton);
    EXPECT_EQ(sceneName, 16);
    ASSERT_TRUE(game->runUntilScreen("spa_View", 4));
    EXPECT_EQ(game->lastCompleteLevel(), 2) << "Next writes nothing";

    ASSERT_TRUE(playFacialSpa(*game));
    EXPECT_EQ(game->lastCompleteLevel(), 3);
    game->tap(facial_spa_play::shown(*game, "Next.png").front());
    EXPECT_EQ(sceneName, 9);
    ASSERT_TRUE(game->runUntilScreen("HaldiScreen", 6));
    const std::vector<std::string> want{"LoadingScreen", "Main_Scrren", "LevelScreen",   "LoadingScreen",
                                        "HairSpaScreen", "LoadingScreen", "spa_View",     "LoadingScreen",
                                        "HaldiScreen"};
    EXPECT_EQ(game->screensShown(), want);
}

}  // namespace
