// The menus played by touches and keys alone: launch, home, Play, every level
// icon of the map through its loading screen to its screen and back, Home, the
// sound switch and the back key on the home screen.
#include <set>
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "game/menus/LevelScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/map_players.h"

namespace {

struct Level {
    int level;
    int route;
    const char* screen;
};

// In the order of the map's icons.
const Level kLevels[] = {
    {1, 15, "HairSpaScreen"},    {2, 16, "spa_View"},           {3, 9, "HaldiScreen"},
    {4, 10, "HaldiScreen"},      {5, 11, "HMahendiSelectionScreen"}, {6, 13, "HDecorationScreen"},
    {7, 12, "HMahendiSelectionScreen"}, {8, 14, "LDecorationScreen"}, {9, 4, "MakeupScreen"},
    {10, 17, "KamerbandhScreen"}, {11, 5, "DressupScreen"},     {12, 6, "GDressupScreen"},
    {13, 8, "Photo_Shoot"},      {14, 7, "WeddingScreen"},
};

class MenusPlaythrough : public ::testing::Test {
protected:
    void SetUp() override {
        game_testing::resetGameGlobals();
        driver = std::make_unique<GameDriver>();
    }

    // Swipes the map a page at a time until `page` shows, and lets it settle.
    void showPage(int page) {
        engine::Pager* pager = levelMap(*driver)->levelPager;
        swipes += swipeMapToPage(*driver, *pager, page);
        driver->run(0.5);
        ASSERT_EQ(pager->currentPage(), page);
    }

    std::unique_ptr<GameDriver> driver;
    int swipes = 0;
};

TEST_F(MenusPlaythrough, LaunchHomePlayEveryLevelAndHomeAgain) {
    GameDriver& game = *driver;
    std::vector<std::string> expected{"LoadingScreen", "Main_Scrren"};
    ASSERT_TRUE(game.runUntilScreen("Main_Scrren", 5));
    game.run(2.5);  // the intro; touches are locked for 2 s
    engine::Node* play = game.findPicture("MS_Play.png");
    ASSERT_NE(play, nullptr);
    game.tap(play);
    ASSERT_TRUE(game.runUntilScreen("LevelScreen", 2));
    expected.push_back("LevelScreen");

    for (const Level& l : kLevels) {
        SCOPED_TRACE(l.screen + std::string(" for level ") + std::to_string(l.level));
        // The map glides to the level played last before it takes a swipe.
        game.run(1.2);
        showPage(l.level - 1);
        game.tap(levelMap(*driver)->levelPager->page(size_t(l.level - 1)));
        EXPECT_EQ(game.screen(), "LoadingScreen");
        EXPECT_EQ(sceneName, l.route);
        ASSERT_TRUE(game.runUntilScreen(l.screen, 4));
        EXPECT_EQ(selectedMainLevel1, l.level);
        game.run(1.0);
        game.back();
        EXPECT_EQ(sceneName, 2);
        ASSERT_TRUE(game.runUntilScreen("LevelScreen", 4));
        expected.insert(expected.end(), {"LoadingScreen", l.screen, "LoadingScreen", "LevelScreen"});
    }

    // After each level the map rests on it: the next icon is one swipe away.
    EXPECT_EQ(swipes, 13);
    game.run(1.2);
    game.tap(levelMap(*driver)->homeButton);
    EXPECT_EQ(sceneName, 1);
    ASSERT_TRUE(game.runUntilScreen("Main_Scrren", 4));
    expected.insert(expected.end(), {"LoadingScreen", "Main_Scrren"});
    EXPECT_EQ(driver->screensShown(), expected);

    // The sound switch off and on again; no rate pop-up on this second visit.
    size_t writesBefore = game.events("store-write").size();
    game.run(2.5);
    engine::Node* sound = game.findPicture("mainscreen_Sound_On.png");
    ASSERT_NE(sound, nullptr);
    game.tap(sound);
    EXPECT_FALSE(isMusicOn);
    game.run(0.5);
    game.tap(sound);
    EXPECT_TRUE(isMusicOn);
    game.run(3.0);
    EXPECT_EQ(game.findPicture("MS_Rate_Text.png"), nullptr);
    auto writes = game.events("store-write");
    std::vector<std::string> switched;
    for (size_t i = writesBefore; i < writes.size(); ++i)
        switched.push_back(writes[i].value("key", "") + (writes[i].value("value", false) ? "=on" : "=off"));
    EXPECT_EQ(switched, (std::vector<std::string>{"isMusicOn=off", "isSoundOn=off", "isMusicOn=on", "isSoundOn=on"}));

    // Nothing was completed: progress is only the first launch's.
    std::set<std::string> keys;
    int progress = 0;
    for (auto& w : writes) {
        keys.insert(w.value("key", ""));
        progress += w.value("key", "") == "CompleteLevel";
    }
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(keys, (std::set<std::string>{"SoundOn", "isGameLaunchFirstTime", "isMusicOn", "isSoundOn",
                                           "CompleteLevel", "IS_Rate_Done", "Hint_Counter"}));

    // The back key asks the host for its exit dialog and the game stays.
    game.back();
    EXPECT_EQ(game.events("host-call").back().value("method", ""), "showExitPop");
    game.run(1.0);
    EXPECT_EQ(game.screen(), "Main_Scrren");
    EXPECT_EQ(driver->screensShown().size(), expected.size());
}

}  // namespace
