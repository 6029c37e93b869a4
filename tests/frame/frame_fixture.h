// The real game in the headless host, opened on one screen, with the few
// look-ups the frame, helper and home screen tests share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/engine.h"
#include "game/app/LoadingScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"

namespace frame_testing {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { game_testing::resetGameGlobals(); }

    // Launches the game; the launch splash is running afterwards.
    void launch(engine::Size window = {640, 1136}) {
        game = std::make_unique<GameDriver>(window);
        game->frames(1);
    }
    engine::Engine& eng() { return game->engine(); }

    // Leaves for the loading screen with `route`, as a screen's handler does,
    // and waits for `screen` to run.
    void open(int route, const std::string& screen) {
        later([route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(route), 0.5f); });
        ASSERT_TRUE(game->runUntilScreen(screen)) << screen << " from route " << route;
    }
    // Runs `fn` inside the next frame, where the game's own handlers run.
    void later(std::function<void()> fn) {
        eng().post(std::move(fn));
        game->frames(1);
    }

    // The running screen's layer of class T.
    template <class T>
    T* layer() { return game->running<T>(); }

    // Runs frames until the game time reaches `t` seconds.
    void runTo(double t) {
        while (eng().time() + 1e-9 < t) game->frames(1);
    }
    double now() { return eng().time(); }
    // The game time at which `screen` last started running.
    double enteredAt(const std::string& screen) {
        double t = -1;
        for (auto& e : game->events("scene"))
            if (e.value("screen", "") == screen) t = e.value("t", -1.0);
        return t;
    }

    // Marks the event log; the look-ups below read what came after a mark.
    size_t mark() { return eng().events().events().size(); }
    std::vector<nlohmann::json> eventsSince(size_t from, const std::string& type) {
        std::vector<nlohmann::json> out;
        const auto& all = eng().events().events();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].value("type", "") == type) out.push_back(all[i]);
        return out;
    }
    // The files of the sounds played since `from`.
    std::vector<std::string> soundsSince(size_t from) {
        std::vector<std::string> out;
        for (auto& e : eventsSince(from, "sound")) out.push_back(e.value("file", ""));
        return out;
    }

    std::unique_ptr<GameDriver> game;
};

}  // namespace frame_testing
