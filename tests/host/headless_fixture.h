// A started headless run of the game, with helpers to read its event log and
// to show a screen that records what it hears.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/headless_run.h"
#include "temp_dir.h"

using nlohmann::json;

inline std::vector<json> readEvents(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) out.push_back(json::parse(line));
    return out;
}

// What a screen's all-at-once listener hears, frame by frame.
struct Heard {
    std::string phase;
    uint64_t frame;
    engine::Vec2 at;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.dataDir = dir / "data";
        options.events = dir / "events.jsonl";
        options.clock = 1'700'000'000;
        options.seed = 7;
        run = std::make_unique<host::HeadlessRun>(options);
        std::string error;
        ASSERT_TRUE(run->start(error)) << error;
    }

    // Replaces the game's scene with a screen that records its touches and keys.
    void showListeningScreen() {
        auto scene = engine::make<engine::Scene>();
        auto* layer = scene->addChild(engine::make<engine::Layer>());
        layer->setName("ListeningScreen");
        auto* touches = layer->addListener(engine::make<engine::TouchesListener>());
        auto note = [this](const char* phase) {
            return [this, phase](const std::vector<engine::Touch>& ts) {
                for (auto& t : ts) heard.push_back({phase, run->engine().frame(), t.location});
            };
        };
        touches->onBegan = note("began");
        touches->onMoved = note("moved");
        touches->onEnded = note("ended");
        auto* keys = layer->addListener(engine::make<engine::KeyListener>());
        keys->onReleased = [this](int code) { heard.push_back({"key" + std::to_string(code), run->engine().frame(), {}}); };
        run->engine().scenes().replace(scene);
        run->stepFrames(1);
    }

    bool line(const std::string& text) {
        lastError.clear();
        return run->runScriptLine(text, lastError, 9);
    }

    TempDir dir;
    host::Options options;
    std::unique_ptr<host::HeadlessRun> run;
    std::vector<Heard> heard;
    std::string lastError;
};
