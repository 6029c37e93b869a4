// The facial spa opened in the headless game, played by touches: the pages
// before the one under test are played as a child would (care_players.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/LoadingScreen.h"
#include "game/care/spa_View.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/care_players.h"

namespace facial_spa_testing {

using engine::Vec2;
using namespace facial_spa_play;

// The design shape, a long phone and a tablet, for the tests where layout matters.
inline const engine::Size kWindows[] = {{640, 1136}, {1080, 2340}, {1536, 2048}};
inline std::string windowName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
}

class FacialSpaTest : public ::testing::Test {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }

    // Opens the spa through its loading screen; then plays pages 0 .. page - 1.
    void open(int page = 0, engine::Size window = {640, 1136}, const std::string& renderer = "null") {
        game.reset();  // its data folder goes before the new game makes it again
        game = std::make_unique<GameDriver>(window, 1, renderer);
        game->frames(1);
        game->engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(16)); });
        game->frames(1);
        ASSERT_TRUE(game->runUntilScreen("spa_View", 6));
        spa = screen();
        ASSERT_NE(spa, nullptr);
        ASSERT_TRUE(playPages(*game, page));
        ASSERT_EQ(spa->pageIndex, page);
    }
    spa_View* screen() { return game->running<spa_View>(); }

    GameDriver& d() { return *game; }
    // A point of the play layer where the finger is.
    Vec2 onScreen(Vec2 play) { return spa->playLayer->toWorldSpace(play); }
    Vec2 at(const engine::Node* n) { return GameDriver::center(n); }
    void press(Vec2 p) { facial_spa_play::press(*game, p); }
    void moveTo(Vec2 p) { facial_spa_play::moveTo(*game, p); }
    void lift(Vec2 p) { facial_spa_play::lift(*game, p); }
    void cancel(Vec2 p) {
        game->session().touch(engine::TouchPhase::Cancelled, p);
        game->frames(1);
    }

    // The log since `from` (an index from mark()).
    size_t mark() { return game->engine().events().events().size(); }
    std::vector<nlohmann::json> since(size_t from, const std::string& type) {
        std::vector<nlohmann::json> out;
        const auto& all = game->engine().events().events();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].value("type", "") == type) out.push_back(all[i]);
        return out;
    }
    int played(size_t from, const std::string& file) {
        int n = 0;
        for (auto& e : since(from, "sound")) n += e.value("file", "") == file;
        return n;
    }
    int stopsAll(size_t from) {
        int n = 0;
        for (auto& e : since(from, "sound-stop")) n += e["id"] == "all";
        return n;
    }
    int storedLevel() { return game->engine().store().getInt("CompleteLevel"); }

    std::unique_ptr<GameDriver> game;
    spa_View* spa = nullptr;
};

}  // namespace facial_spa_testing
