// The hair spa in the headless game: opened through the loading screen, its
// tools brought to any stage by the level's player, and single touch phases
// for the tests that count moves.
#pragma once

#include <memory>
#include <string>

#include "game/app/LoadingScreen.h"
#include "game/care/HairSpaScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/care_players.h"

namespace care {

class HairSpaTest : public ::testing::Test {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }

    // Opens the hair spa and waits until tool 1 has slid in.
    HairSpaScreen* open(const std::string& renderer = "null", engine::Size window = {640, 1136}) {
        game = std::make_unique<GameDriver>(window, 1, renderer);
        game->frames(1);
        game->engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(15)); });
        game->frames(1);
        EXPECT_TRUE(game->runUntilScreen("HairSpaScreen", 6));
        game->run(0.9);
        return screen();
    }
    HairSpaScreen* screen() { return care_players::running<HairSpaScreen>(*game); }

    // Uses up tools 1..last with the level's player.
    void finishTools(int last) {
        for (int t = 1; t <= last; ++t) ASSERT_TRUE(care_players::playHairSpaTool(*game, t)) << "tool " << t;
    }
    // Takes tool `tool` once it is ready; the finger stays down.
    void take(int tool) { ASSERT_TRUE(care_players::takeHairSpaTool(*game, tool)) << "tool " << tool; }

    void down(engine::Vec2 p) { touch(engine::TouchPhase::Began, p); }
    void move(engine::Vec2 p) { touch(engine::TouchPhase::Moved, p); }
    void up(engine::Vec2 p) { touch(engine::TouchPhase::Ended, p); }
    void cancel(engine::Vec2 p) { touch(engine::TouchPhase::Cancelled, p); }
    void touch(engine::TouchPhase phase, engine::Vec2 p) {
        game->session().touch(phase, p);
        game->frames(1);
    }

    // Where the finger goes for the tool in hand to work on the spot `spot` of its list.
    engine::Vec2 fingerOver(int tool, engine::Vec2 spot) { return care_players::hairSpaFinger(*game, tool, spot); }
    std::vector<engine::Vec2> spots(int tool) { return care_players::hairSpaSpots(*game, tool); }
    engine::Vec2 iconCentre(int tool) { return GameDriver::center(screen()->toolIcons[size_t(tool)]); }

    // Effect ids of the sounds played of `file`, and of the sounds stopped.
    std::vector<int> played(const std::string& file, bool loop) {
        std::vector<int> out;
        for (auto& e : game->events("sound"))
            if (e.value("file", "") == file && e.value("loop", false) == loop) out.push_back(e.value("id", 0));
        return out;
    }
    std::vector<int> stopped() {
        std::vector<int> out;
        for (auto& e : game->events("sound-stop"))
            if (e["id"].is_number()) out.push_back(e["id"].get<int>());
        return out;
    }

    std::unique_ptr<GameDriver> game;
};

}  // namespace care
