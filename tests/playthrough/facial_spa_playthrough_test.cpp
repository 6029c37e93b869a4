// The facial spa played by touches alone: from the level map's second icon
// through all six pages of tools to its Next, which leads to the bride's haldi.
#include <string>

#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/care_players.h"
#include "tests/support/players/map_players.h"

namespace {

class FacialSpaPlaythrough : public ::testing::Test {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }

    int played(const std::string& file) {
        int n = 0;
        for (auto& e : game.events("sound")) n += e.value("file", "") == file;
        return n;
    }

    GameDriver game;
};

TEST_F(FacialSpaPlaythrough, FromTheMapsSecondIconToTheBridesHaldi) {
    game.frames(1);
    game.engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(2)); });
    ASSERT_TRUE(playMapIcon(game, 2));
    ASSERT_TRUE(game.runUntilScreen("spa_View", 6));
    EXPECT_EQ(selectedMainLevel1, 2);
    EXPECT_FALSE(facial_spa_play::nextShows(game));

    ASSERT_TRUE(playFacialSpa(game));
    EXPECT_EQ(game.lastCompleteLevel(), 3);
    EXPECT_EQ(played("Level_Over_Done.mp3"), 1);

    game.tap(facial_spa_play::shown(game, "Next.png").front());
    EXPECT_TRUE(game.runUntilScreen("HaldiScreen", 6));
    EXPECT_EQ(sceneName, 9);
    EXPECT_EQ(game.lastCompleteLevel(), 3);
}

}  // namespace
