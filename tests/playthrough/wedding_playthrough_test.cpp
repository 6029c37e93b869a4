// The wedding played by touches alone: launch, home, Play, the map's last
// icon, the six rituals before the fire, and Next back to the level map: the
// end of the chain.
#include <string>
#include <vector>

#include "game/app/LoadingScreen.h"
#include "game/menus/LevelScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/map_players.h"
#include "tests/support/players/wedding_players.h"

namespace {

TEST(WeddingPlaythrough, FromTheMapsLastIconThroughTheSixRitualsAndNextBackToTheMap) {
    game_testing::resetGameGlobals();
    GameDriver d;
    ASSERT_TRUE(d.runUntilScreen("Main_Scrren", 5));
    d.run(2.5);  // the home screen's intro
    d.tap(d.findPicture("MS_Play.png"));
    ASSERT_TRUE(d.runUntilScreen("LevelScreen", 2));
    d.run(1.2);

    // Swipe to the last page and tap the wedding's icon.
    engine::Pager* pager = levelMap(d)->levelPager;
    swipeMapToPage(d, *pager, 13);
    ASSERT_EQ(pager->currentPage(), 13);
    d.run(0.5);
    d.tap(pager->page(13));
    EXPECT_EQ(sceneName, 7);
    ASSERT_TRUE(d.runUntilScreen("WeddingScreen", 4));
    EXPECT_EQ(selectedMainLevel1, 14);

    // The couple stands before the fire the launch cached.
    WeddingScreen* w = wedding_play::screen(d);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->fire, nullptr);
    EXPECT_FALSE(w->nextButton->visible());

    ASSERT_TRUE(playWedding(d));
    EXPECT_EQ(d.lastCompleteLevel(), 15);
    EXPECT_TRUE(w->sethoMark->visible());
    EXPECT_TRUE(w->ritualSixMark->visible());

    d.run(0.5);
    d.tap(w->nextButton);
    EXPECT_EQ(sceneName, 2);
    ASSERT_TRUE(d.runUntilScreen("LevelScreen", 4));
    EXPECT_EQ(d.screensShown(), (std::vector<std::string>{"LoadingScreen", "Main_Scrren", "LevelScreen", "LoadingScreen",
                                                "WeddingScreen", "LoadingScreen", "LevelScreen"}));
}

}  // namespace
