// The henna chooser and application played in the headless game: opening a
// chooser through its loading screen, and holding a tool whose working point
// is aimed at the path points still to cover.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/henna/HMahendiScreen.h"
#include "game/henna/HMahendiSelectionScreen.h"
#include "tests/game/game_fixture.h"
#include "tests/support/game_driver.h"
#include "tests/support/players/henna_players.h"

namespace henna {

// The two choosers and what they lead to.
struct Variant {
    const char* name;
    int route;            // the chooser's loading-screen route
    const char* prefix;   // of the thumbnails and the design pictures
    int* design;          // where the choice is kept
    size_t points;        // path points of the limbs
    int level;            // reported when the henna is done
    int nextRoute;        // where Next leads
    const char* decoration;
};

inline const Variant kHands{"hands", 11, "HMS_", &h_mahendi, 62, 5, 13, "HDecorationScreen"};
inline const Variant kFeet{"feet", 12, "LMS_", &l_mahendi, 49, 7, 14, "LDecorationScreen"};

inline void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

// The three window shapes the layout must hold on.
inline const engine::Size kPhone{640, 1136}, kLongPhone{1080, 2340}, kTablet{1536, 2048};
inline std::string shapeName(engine::Size s) { return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)); }

}  // namespace henna

namespace engine {
inline void PrintTo(const Size& s, std::ostream* os) { *os << henna::shapeName(s); }
}  // namespace engine

namespace henna {

class HennaGame {
public:
    explicit HennaGame(engine::Size window = kPhone, const std::string& renderer = "null")
        : game_(std::make_unique<GameDriver>(window, 1, renderer)) {
        game_->frames(1);
    }

    GameDriver& driver() { return *game_; }

    // Opens a chooser through the loading screen and waits out its intro.
    HMahendiSelectionScreen* openChooser(const Variant& v) {
        game_->engine().post([r = v.route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(r)); });
        game_->frames(1);
        EXPECT_TRUE(game_->runUntilScreen("HMahendiSelectionScreen", 6));
        game_->run(0.6);
        writesAtOpen_ = game_->events("store-write").size();
        return chooser();
    }
    // Chooses design `design` there and waits until the applicator has slid in.
    HMahendiScreen* openApplication(const Variant& v, int design) {
        openChooser(v);
        EXPECT_TRUE(playHennaChooser(*game_, design));
        game_->run(0.9);
        return application();
    }

    HMahendiSelectionScreen* chooser() { return running<HMahendiSelectionScreen>(); }
    HMahendiScreen* application() { return running<HMahendiScreen>(); }

    // Finger down on tool k's icon; true when it came up in hand.
    bool pick(int tool) { return henna_play::pickTool(*game_, tool); }
    // One move that puts the working point on the first path point still to cover.
    void coverNext() {
        HMahendiScreen* s = application();
        ASSERT_NE(s, nullptr);
        ASSERT_GT(s->pathPoints.size(), 0u);
        move(fingerFor(s->pathPoints.points().front()));
    }
    void cover(int n) {
        for (int i = 0; i < n; ++i) coverNext();
    }
    // `n` moves to and fro over one point (the first of the list).
    void rubOnePoint(int n) {
        HMahendiScreen* s = application();
        ASSERT_NE(s, nullptr);
        engine::Vec2 finger = fingerFor(s->pathPoints.points().front());
        for (int i = 0; i < n; ++i) move(finger + engine::Vec2(i % 2 ? 4.0f : -4.0f, 0));
    }
    void move(engine::Vec2 p) {
        last_ = p;
        game_->session().touch(engine::TouchPhase::Moved, p);
        game_->frames(1);
    }
    void lift() {
        game_->session().touch(engine::TouchPhase::Ended, last_);
        game_->frames(1);
    }
    void cancel() {
        game_->session().touch(engine::TouchPhase::Cancelled, last_);
        game_->frames(1);
    }
    // Picks tool k, covers every point it needs and lifts; waits for the next tool.
    void finish(int tool) {
        ASSERT_TRUE(pick(tool)) << "tool " << tool;
        HMahendiScreen* s = application();
        if (tool == HMahendiScreen::Shower) rubOnePoint(51);
        else cover(int(s->pathPoints.size()) - (tool == HMahendiScreen::Applicator ? 2 : 7));
        lift();
        game_->run(1.1);
    }

    // Where the finger goes so that the tool works on play-layer point `p`.
    engine::Vec2 fingerFor(engine::Vec2 p) {
        HMahendiScreen* s = application();
        return s->playLayer->toWorldSpace(p - engine::Vec2(0, 130));
    }

    int sounds(const std::string& file) {
        int n = 0;
        for (auto& e : game_->events("sound")) n += e.value("file", "") == file;
        return n;
    }
    int hostCalls(const std::string& method) {
        int n = 0;
        for (auto& e : game_->events("host-call")) n += e.value("method", "") == method;
        return n;
    }
    // The last "CompleteLevel" written since the chooser opened, or 0.
    int levelReported() {
        int v = 0;
        auto writes = game_->events("store-write");
        for (size_t i = writesAtOpen_; i < writes.size(); ++i)
            if (writes[i].value("key", "") == "CompleteLevel") v = writes[i].value("value", 0);
        return v;
    }

private:
    template <class T>
    T* running() { return game_->running<T>(); }

    std::unique_ptr<GameDriver> game_;
    engine::Vec2 last_;
    size_t writesAtOpen_ = 0;
};

class HennaTest : public game_testing::OneGameTest<HennaGame> {};

}  // namespace henna
