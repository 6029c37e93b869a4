// The wedding screen opened in the headless game, after a launch that cached
// the fire (or one that left before it could), with the rituals' players at hand.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/app/LoadingScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/wedding_players.h"

namespace wedding_testing {

using namespace wedding_play;

class WeddingTest : public ::testing::Test {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }

    // Launches the game; the launch caches the fire half a second in, so
    // leaving earlier (`letLaunchCacheFire` false) leaves no fire in the cache.
    void launch(engine::Size window = {640, 1136}, bool letLaunchCacheFire = true) {
        game = std::make_unique<GameDriver>(window);
        game->frames(1);
        if (letLaunchCacheFire) game->run(0.6);
    }
    // Opens the wedding through its loading screen and waits for item 1 in the panel.
    void openWedding() {
        game->engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(7)); });
        game->frames(1);
        ASSERT_TRUE(game->runUntilScreen("WeddingScreen", 6));
        ASSERT_TRUE(waitForItem(*game, 1));
    }
    void start(engine::Size window = {640, 1136}) {
        launch(window);
        openWedding();
    }

    WeddingScreen* w() { return screen(*game); }
    GameDriver& d() { return *game; }

    // Plays the rituals before `ritual`, so that it is the one pending.
    void playUpTo(int ritual) { ASSERT_TRUE(wedding_play::playUpTo(d(), ritual)) << "up to ritual " << ritual; }

    void press(engine::Vec2 p) {
        d().session().touch(engine::TouchPhase::Began, p);
        d().frames(1);
    }
    void moveTo(engine::Vec2 p) {
        d().session().touch(engine::TouchPhase::Moved, p);
        d().frames(1);
    }
    void lift(engine::Vec2 p) {
        d().session().touch(engine::TouchPhase::Ended, p);
        d().frames(1);
    }

    int completeLevel() { return d().lastCompleteLevel(); }

    std::unique_ptr<GameDriver> game;
};

}  // namespace wedding_testing
