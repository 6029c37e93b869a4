// A headless engine over a temporary asset folder, with a running scene and
// the fixed 1/60 s frame step, for the particle and skeleton tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/engine.h"
#include "engine/scene/scene.h"

namespace fx_test {

// The engine steps in the emitter and skeleton tests share this length, so 60 steps make one
// second of game time.
constexpr float kFrame = 1.0f / 60;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marigold-fx-XXXXXX").string();
        // mkdtemp writes the unique suffix into pattern itself, so the path is taken from it
        // afterwards. On failure path_ stays empty and the destructor removes nothing.
        if (::mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, under the object still using it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& dir() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const {
        // Lets a test write "fx/dot.png" without making the folder fx first.
        std::filesystem::create_directories(std::filesystem::path(path_ + name).parent_path());
        std::ofstream(path_ + name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        write(name, std::string(bytes.begin(), bytes.end()));
    }

private:
    std::string path_;
};

class FxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.assetDirs = {files.dir()};
        config.writableDir = files.dir() + "writable/";
        config.storeFile = "";
        // A fixed seed repeats the same random draws in each run.
        config.seed = 1234;
        eng = std::make_unique<engine::Engine>(config, nullptr, nullptr, nullptr);
        scene = engine::make<engine::Scene>();
        eng->scenes().runFirst(scene);
        eng->step(kFrame);
    }
    void TearDown() override {
        scene = nullptr;
        eng.reset();
    }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i) eng->step(kFrame);
    }
    // Frames for `seconds`, rounded up.
    static int framesFor(float seconds) { return int(seconds * 60 + 0.999f); }

    // Declared before the engine, so the folder is destroyed after it.
    TempFolder files;
    std::unique_ptr<engine::Engine> eng;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace fx_test
