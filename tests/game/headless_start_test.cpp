// The real game in the headless host: launch, loading screen, the home
// screen and its back key, and the level map through route 2; host calls and
// scripted host callbacks in the event log.
#include "game_fixture.h"
#include "tests/support/game_driver.h"

namespace {

class HeadlessStartTest : public ::testing::Test {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }

    std::vector<std::string> screens(GameDriver& game) {
        std::vector<std::string> out;
        for (auto& e : game.events("scene")) out.push_back(e.value("screen", ""));
        return out;
    }
    std::vector<std::string> hostCalls(GameDriver& game) {
        std::vector<std::string> out;
        for (auto& e : game.events("host-call")) out.push_back(e.value("method", "") + e.value("signature", ""));
        return out;
    }
};

TEST_F(HeadlessStartTest, LaunchHomeAndTheLevelMapThroughRouteTwo) {
    GameDriver game;
    auto mainLines = game.events("log");
    ASSERT_FALSE(mainLines.empty());
    EXPECT_EQ(mainLines[0].value("tag", ""), "main");

    game.frames(1);
    EXPECT_EQ(game.screen(), "LoadingScreen");
    ASSERT_TRUE(game.runUntilScreen("Main_Scrren", 5));
    EXPECT_EQ(hostCalls(game), (std::vector<std::string>{"ShowAdmobBannerAdShow()V", "showAppOpenAd()V"}));

    // The back key on the home screen asks the host for its exit dialog.
    game.back();
    EXPECT_EQ(hostCalls(game).back(), "showExitPop()V");

    game.engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(2), 0.5f); });
    game.frames(1);
    EXPECT_EQ(sceneName, 2);
    ASSERT_TRUE(game.runUntilScreen("LevelScreen", 4));
    EXPECT_EQ(screens(game), (std::vector<std::string>{"LoadingScreen", "Main_Scrren", "LoadingScreen", "LevelScreen"}));
    EXPECT_EQ(hostCalls(game).back(), "showAdmobInterstitial()Z");
}

TEST_F(HeadlessStartTest, ScriptedHostCallbacksReachTheGame) {
    GameDriver game;
    game.frames(1);
    HelperClass::showRewardAd();
    ASSERT_TRUE(game.session().hostCallback("reward-failed"));
    game.frames(1);
    EXPECT_EQ(HelperClass::getInstance()->rewardResult, 2);
    auto boxes = game.events("messagebox");
    ASSERT_EQ(boxes.size(), 1u);

    ASSERT_TRUE(game.session().hostCallback("interstitial-closed"));
    game.frames(1);
    EXPECT_EQ(HelperClass::getInstance()->lastFullAdTime, game.engine().system().now());
}

}  // namespace
