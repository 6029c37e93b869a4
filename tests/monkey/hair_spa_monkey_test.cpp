// Random rubbing on the hair spa: seeded strokes from whichever tool is ready
// over the hair and anywhere, lifted, cancelled, crossed by a second finger or
// (on the second seed) cut short by the back key, with random taps and waits
// between. The screen must never crash or be left without a running scene.
// MONKEY_EVENTS sets the strokes per run.
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "game/app/LoadingScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/care_players.h"

namespace {

int rubsPerRun() {
    const char* env = std::getenv("MONKEY_EVENTS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 150;
}

class HairSpaMonkey : public ::testing::TestWithParam<uint32_t> {};

TEST_P(HairSpaMonkey, SurvivesRandomRubbing) {
    const uint32_t seed = GetParam();
    // The first seed keeps to the screen, so its tools go on to the dryer.
    const bool backKeys = seed != 1;
    game_testing::resetGameGlobals();
    GameDriver game({640, 1136}, seed);
    auto goBack = [&] {
        game.engine().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(15)); });
        game.frames(1);
        ASSERT_TRUE(game.runUntilScreen("HairSpaScreen", 6));
    };
    game.frames(1);
    goBack();

    std::mt19937 rng(seed * 104729u);
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    auto jitter = [&](float r) { return std::uniform_real_distribution<float>(-r, r)(rng); };
    const engine::Size visible = game.engine().view().visibleSize();
    auto anywhere = [&] {
        std::uniform_real_distribution<float> u(0, 1);
        return engine::Vec2{u(rng) * visible.width, u(rng) * visible.height};
    };
    auto& input = game.engine().input();

    for (int i = 0; i < rubsPerRun(); ++i) {
        if (game.screen() != "HairSpaScreen") {
            game.run(0.5);
            if (game.screen() != "HairSpaScreen") goBack();
            continue;
        }
        int tool = 0;
        for (int t = 1; t <= HairSpaScreen::kTools && !tool; ++t)
            if (care_players::hairSpaToolReady(game, t)) tool = t;

        if (tool && chance(75)) {
            auto* s = care_players::running<HairSpaScreen>(game);
            engine::Vec2 finger = GameDriver::center(s->toolIcons[size_t(tool)]);
            input.queueTouch(engine::TouchPhase::Began, 0, finger);
            game.frames(1);
            std::vector<engine::Vec2> spots = care_players::hairSpaSpots(game, tool);
            int moves = 1 + int(rng() % 40);
            for (int m = 0; m < moves && !spots.empty(); ++m) {
                finger = chance(90) ? care_players::hairSpaFinger(game, tool, spots[rng() % spots.size()]) +
                                          engine::Vec2{jitter(30), jitter(30)}
                                    : anywhere();
                input.queueTouch(engine::TouchPhase::Moved, 0, finger);
                game.frames(1 + int(rng() % 2));
            }
            int ending = int(rng() % 100);
            if (ending < 78) {
                input.queueTouch(engine::TouchPhase::Ended, 0, finger);
            } else if (ending < 88) {
                input.queueTouch(engine::TouchPhase::Cancelled, 0, finger);
            } else if (ending < 97) {
                // A second finger comes and goes while the first still rubs.
                engine::Vec2 other = anywhere();
                input.queueTouch(engine::TouchPhase::Began, 1, other);
                game.frames(1);
                input.queueTouch(engine::TouchPhase::Moved, 1, other + engine::Vec2{jitter(40), jitter(40)});
                game.frames(1);
                input.queueTouch(engine::TouchPhase::Ended, 1, other);
                game.frames(1);
                input.queueTouch(engine::TouchPhase::Ended, 0, finger);
            } else if (backKeys) {
                game.back();
            } else {
                input.queueTouch(engine::TouchPhase::Ended, 0, finger);
            }
            game.frames(1 + int(rng() % 30));
        } else if (chance(60)) {
            game.tap(anywhere());
        } else if (backKeys && chance(5)) {
            game.back();
        } else {
            game.frames(1 + int(rng() % 40));
        }
        ASSERT_NE(game.engine().scenes().running(), nullptr) << "no running scene after rub " << i << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HairSpaMonkey, ::testing::Values(1u, 2u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
