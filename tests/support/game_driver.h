// Plays the real game in-process for tests: the headless session with a fresh
// data folder, fixed frames, seeded randomness, and ways to find nodes and
// touch them the way a player would. Every input sent is kept with its frame,
// so a playthrough can be written out as a script.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop/session.h"
#include "engine/scene/sprite.h"

class GameDriver {
public:
    // `renderer`: "null" (no GPU) or "gl" (pixels, on an off-screen context).
    explicit GameDriver(engine::Size window = {640, 1136}, uint32_t seed = 1, const std::string& renderer = "null") {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? info->name() : "run";
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names: one folder, not two
        dir_ = std::filesystem::temp_directory_path() /
               ("marigold-game-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        host::Options o;
        o.headless = true;
        o.window = window;
        o.dataDir = dir_.string();
        o.seed = seed;
        o.renderer = renderer;
        o.clock = 1'700'000'000;
        session_ = std::make_unique<host::GameSession>(o);
        session_->onSent = [this](const host::SentInput& in) { sent_.push_back(in); };
        std::string error;
        started_ = session_->start(error);
        EXPECT_TRUE(started_) << error;
    }
    ~GameDriver() {
        session_.reset();
        std::filesystem::remove_all(dir_);
    }

    engine::Engine& engine() { return session_->engine(); }
    host::GameSession& session() { return *session_; }
    // The data folder the game was given (its writable directory).
    const std::filesystem::path& dataDir() const { return dir_; }
    // Every touch, key and host callback sent so far, in order.
    const std::vector<host::SentInput>& sent() const { return sent_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) session_->stepFrame();
    }
    // Runs whole frames for about `s` seconds of game time.
    void run(double s) { frames(int(s * 60 + 0.5)); }

    void tap(engine::Vec2 p) {
        session_->touch(engine::TouchPhase::Began, p);
        frames(1);
        session_->touch(engine::TouchPhase::Ended, p);
        frames(1);
    }
    void tap(const engine::Node* n) { tap(center(n)); }
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 20) {
        session_->touch(engine::TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            session_->touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
            frames(1);
        }
        session_->touch(engine::TouchPhase::Ended, to);
        frames(1);
    }
    void back() {
        session_->key(engine::kKeyBack);
        frames(1);
    }

    // The class name of the running screen ("" when there is none).
    std::string screen() {
        auto* s = engine().scenes().running();
        if (!s) return "";
        for (auto& c : s->children())
            if (!c->name().empty()) return c->name();
        return "";
    }
    // The running screen if it is of class T, else null.
    template <class T>
    T* screenAs() {
        auto* s = engine().scenes().running();
        if (!s) return nullptr;
        for (auto& c : s->children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Runs until the running screen is `name` (and no fade is left), or gives up after `limit` s.
    bool runUntilScreen(const std::string& name, double limit = 10) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (screen() == name && !engine().scenes().inTransition()) return true;
            frames(1);
        }
        return screen() == name;
    }

    // Every node of the running scene for which `pred` holds, in tree order.
    std::vector<engine::Node*> find(const std::function<bool(engine::Node*)>& pred) {
        std::vector<engine::Node*> out;
        if (auto* s = engine().scenes().running()) walk(s, pred, out);
        return out;
    }
    engine::Node* findPicture(const std::string& file) {
        auto all = find([&](engine::Node* n) {
            auto* sp = dynamic_cast<engine::Sprite*>(n);
            return sp && sp->pictureFile() == file;
        });
        return all.empty() ? nullptr : all.front();
    }
    // The centre of a node's box in the visible area (where a finger would go).
    static engine::Vec2 center(const engine::Node* n) {
        engine::Size s = n->contentSize();
        return n->toWorldSpace({s.width / 2, s.height / 2});
    }

    // Events of the log of a type, in order.
    std::vector<nlohmann::json> events(const std::string& type) {
        std::vector<nlohmann::json> out;
        for (auto& e : engine().events().events())
            if (e.value("type", "") == type) out.push_back(e);
        return out;
    }
    // The running scene's first child that is a `Screen`, or null.
    template <class Screen>
    Screen* running() {
        engine::Scene* s = engine().scenes().running();
        if (!s) return nullptr;
        for (auto& c : s->children())
            if (auto* screen = dynamic_cast<Screen*>(c.get())) return screen;
        return nullptr;
    }
    // The screens the scenes were made for, in order.
    std::vector<std::string> screensShown() {
        std::vector<std::string> out;
        for (auto& e : events("scene")) out.push_back(e.value("screen", ""));
        return out;
    }
    // The last "CompleteLevel" the store was given, or 0.
    int lastCompleteLevel() {
        int v = 0;
        for (auto& e : events("store-write"))
            if (e.value("key", "") == "CompleteLevel") v = e.value("value", 0);
        return v;
    }

private:
    static void walk(engine::Node* n, const std::function<bool(engine::Node*)>& pred, std::vector<engine::Node*>& out) {
        if (pred(n)) out.push_back(n);
        for (auto& c : n->children()) walk(c.get(), pred, out);
    }

    std::filesystem::path dir_;
    std::unique_ptr<host::GameSession> session_;
    std::vector<host::SentInput> sent_;
    bool started_ = false;
};
