// The haldi screen played in the headless game: opened through its route (or
// built on no route at all), its phases reached by touches, its nodes found
// where they are on screen, and what it reported and played.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/app/LoadingScreen.h"
#include "game/ceremonies/HaldiScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/haldi_players.h"

namespace haldi_testing {

using engine::TouchPhase;
using engine::Vec2;

// Game time counted from the frame it was made on.
struct Since {
    GameDriver& d;
    uint64_t start;
    explicit Since(GameDriver& driver) : d(driver), start(driver.engine().frame()) {}
    void at(double seconds) {
        auto target = start + uint64_t(seconds * 60 + 0.5);
        while (d.engine().frame() < target) d.frames(1);
    }
};

class HaldiGame {
public:
    explicit HaldiGame(engine::Size window = {640, 1136}, const std::string& renderer = "null")
        : driver_(std::make_unique<GameDriver>(window, 1, renderer)) {
        driver_->frames(1);
    }

    GameDriver& d() { return *driver_; }

    // Through the loading screen, as the map and Next open it.
    HaldiScreen* open(int route) {
        driver_->engine().post([route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(route)); });
        return waitForScreen();
    }
    // Built directly, on whatever level the globals hold.
    HaldiScreen* openWithoutRoute() {
        driver_->engine().post([] { engine::Engine::get().scenes().replace(HaldiScreen::createScene()); });
        return waitForScreen();
    }
    HaldiScreen* screen() { return driver_->running<HaldiScreen>(); }

    // ---- touches ------------------------------------------------------------------
    void down(Vec2 p) { touch(TouchPhase::Began, p); }
    void move(Vec2 p) { touch(TouchPhase::Moved, p); }
    void up(Vec2 p) { touch(TouchPhase::Ended, p); }
    void cancel(Vec2 p) { touch(TouchPhase::Cancelled, p); }
    void touch(TouchPhase phase, Vec2 p) {
        driver_->session().touch(phase, p);
        driver_->frames(1);
    }
    // Where a node's centre shows.
    static Vec2 at(const engine::Node* n) { return GameDriver::center(n); }
    // Where a point of the play layer shows.
    Vec2 onPlay(Vec2 p) { return screen()->playLayer->toWorldSpace(p); }

    // Waits until ingredient k's icon is in place, to touch it.
    void waitForIngredient(int k) {
        ASSERT_NE(haldi_play::waitFor(*driver_, {"HG_Item_" + std::to_string(k) + ".png"}), nullptr)
            << "ingredient " << k << " never came";
    }
    // Ingredients 1..k into the bowl by touches; returns when the last has just dropped.
    void dropIngredientsUpTo(int k) {
        for (int i = 1; i <= k; ++i) {
            waitForIngredient(i);
            if (::testing::Test::HasFatalFailure()) return;
            HaldiScreen* s = screen();
            down(at(s->ingredientIcons[size_t(i)]));
            move(at(s->mixingBowl));
            up(at(s->mixingBowl));
        }
    }
    // The whole preparation, then until the hand is in place.
    void toCeremony() {
        ASSERT_TRUE(playHaldiPreparation(*driver_));
        ASSERT_NE(haldi_play::waitFor(*driver_, {"HG_Hand.png"}), nullptr);
    }
    // The hand picked up and led over the points until the paste is on; the
    // frame after the last point went. Touches are then off for 3 s.
    void rubPasteOn() {
        HaldiScreen* s = screen();
        down(at(s->handIcon));
        ASSERT_EQ(s->held.tool(), HaldiScreen::kHaldiHand);
        for (int i = 0; i < 60 && s->held.tool() == HaldiScreen::kHaldiHand; ++i) move(onPlay(s->pathPoints.points().front()));
        ASSERT_EQ(s->held.tool(), HaldiScreen::kNoTool);
        up(at(s->handIcon));
    }
    // The shower in hand, once it has come.
    void pickShower() {
        ASSERT_NE(haldi_play::waitFor(*driver_, {"HMS_Tool_3.png"}), nullptr);
        down(at(screen()->showerIcon));
        ASSERT_EQ(screen()->held.tool(), HaldiScreen::kShower);
    }

    // ---- what was reported and played ------------------------------------------------
    int completeLevelWrites() { return int(completeLevelValues().size()); }
    std::vector<int> completeLevelValues() {
        std::vector<int> out;
        for (auto& e : driver_->events("store-write"))
            if (e.value("key", "") == "CompleteLevel") out.push_back(e.value("value", 0));
        return out;
    }
    // Ids of the effects played with this file (looped or not).
    std::vector<int> soundIds(const std::string& file, bool looped) {
        std::vector<int> out;
        for (auto& e : driver_->events("sound"))
            if (e.value("file", "") == file && e.value("loop", false) == looped) out.push_back(e.value("id", 0));
        return out;
    }
    bool stopped(int id) {
        for (auto& e : driver_->events("sound-stop"))
            if (e["id"].is_number() && e.value("id", 0) == id) return true;
        return false;
    }

private:
    HaldiScreen* waitForScreen() {
        driver_->frames(1);
        EXPECT_TRUE(driver_->runUntilScreen("HaldiScreen", 6));
        return screen();
    }

    std::unique_ptr<GameDriver> driver_;
};

class HaldiTest : public game_testing::OneGameTest<HaldiGame> {};

}  // namespace haldi_testing
