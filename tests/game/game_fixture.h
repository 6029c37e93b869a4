// A headless engine with a recording host, audio and system services, and the
// game launched in it: the base of the game's screen tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/platform/recording_host_bridge.h"
#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "game/app/entry.h"
#include "game/bridge/HelperClass.h"
#include "game/henna/HennaDesigns.h"
#include "game/styling/Figures.h"

namespace game_testing {

// Puts every process-wide global of the game back to its first value.
inline void resetGameGlobals() {
    isMusicOn = isSoundOn = true;
    isRateShow = true;
    selectedMainLevel = 5;
    selectedMainLevel1 = 1;
    sceneName = 0;
    skeleRendererCache.clear();
    for (int* s : {&s_hair, &s_eye_ball, &s_eye_lesh, &s_eye_blush, &s_blush, &s_lips, &s_earing, &s_neclesh,
                   &s_bindiya, &s_tika, &s_dress, &s_g_dress, &s_g_safa, &h_mahendi, &l_mahendi})
        *s = 1;
    HelperClass* h = HelperClass::getInstance();
    h->rewardResult = 0;
    h->lastFullAdTime = h->lastFullAdRequestTime = 0;
}

// One `Game` (a screen's test game) per test, globals back to their first values.
template <class Game>
class OneGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameGlobals();
        game = std::make_unique<Game>();
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<Game> game;
};

class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "marigold-game-XXXXXX").string();
        dataDir = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        resetGameGlobals();
    }
    void TearDown() override {
        eng.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A fresh engine (the old one goes); the store file lives in dataDir, so a
    // second engine sees what the first flushed.
    void makeEngine(engine::Size window = {640, 1136}) {
        eng.reset();
        engine::EngineConfig cfg;
        cfg.windowPixels = window;
        cfg.assetDirs = {std::string(MARIGOLD_SOURCE_DIR) + "/assets"};
        cfg.writableDir = dataDir + "/";
        auto a = std::make_unique<engine::RecordingAudio>();
        auto s = std::make_unique<engine::RecordingServices>();
        audio = a.get();
        services = s.get();
        eng = std::make_unique<engine::Engine>(cfg, nullptr, std::move(a), std::move(s));
        auto h = std::make_unique<engine::RecordingHostBridge>();
        host = h.get();
        host->results["showAdmobInterstitial"] = true;
        host->results["showAdmobRewardAd"] = true;
        eng->setHost(std::move(h));
    }

    // The whole start-up: engine, native start, launch; the loading screen
    // runs from the first frame on.
    void launch(engine::Size window = {640, 1136}) {
        makeEngine(window);
        game::nativeStart();
        ASSERT_TRUE(engine::Application::current()->launch());
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng->step(kFrame);
    }
    // Runs frames until the running screen is `name` (at most `limit` frames);
    // returns the frames it took.
    int stepUntilScreen(const std::string& name, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (screen() == name) return i;
        }
        return -1;
    }

    // Class name of the running screen (during a fade, the incoming one).
    std::string screen() const {
        engine::Scene* s = eng->scenes().running();
        if (!s) return "";
        for (auto& c : s->children())
            if (!c->name().empty()) return c->name();
        return "";
    }
    template <class T>
    T* screenLayer() const {
        engine::Scene* s = eng->scenes().running();
        if (!s) return nullptr;
        for (auto& c : s->children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    void tap(engine::Vec2 at) {
        eng->input().queueTouch(engine::TouchPhase::Began, 1, at);
        step();
        eng->input().queueTouch(engine::TouchPhase::Ended, 1, at);
        step();
    }

    // Effects played since the last audio->clear(), in order.
    std::vector<std::string> effectFiles() const {
        std::vector<std::string> out;
        for (auto& e : audio->effects()) out.push_back(e.file);
        return out;
    }
    int stopAllCount() const {
        int n = 0;
        for (auto& c : audio->calls()) n += c.kind == engine::RecordingAudio::Call::Kind::StopAllEffects;
        return n;
    }

    int messageBoxes() const {
        int n = 0;
        for (auto& en : services->entries) n += en.kind == "messagebox";
        return n;
    }

    std::string dataDir;
    std::unique_ptr<engine::Engine> eng;
    engine::RecordingAudio* audio = nullptr;
    engine::RecordingServices* services = nullptr;
    engine::RecordingHostBridge* host = nullptr;
};

}  // namespace game_testing
