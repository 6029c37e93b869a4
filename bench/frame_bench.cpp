// One frame of a busy screen: 2,000 sprites in 20 layers, 500 of them running
// endless action loops, stepped through the whole engine with the null renderer.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "engine/scene/sprite.h"

namespace {

using namespace engine;

constexpr int kLayers = 20;
constexpr int kSpritesPerLayer = 100;
constexpr int kEveryNthMoves = 4;  // 2,000 / 4 = 500 running actions

ActionPtr busyLoop(int i) {
    switch (i % 3) {
    case 0:
        return act::repeatForever(act::sequence(act::moveBy(0.8f, {12, 0}), act::moveBy(0.8f, {-12, 0})));
    case 1:
        return act::repeatForever(act::sequence(act::rotateBy(0.5f, 90), act::delay(0.1f), act::rotateBy(0.5f, -90)));
    default:
        return act::repeatForever(act::sequence(act::fadeTo(0.4f, 96), act::fadeTo(0.4f, 255)));
    }
}

struct BusyScreen {
    Engine engine{config(), nullptr, nullptr, nullptr};
    int actions = 0;

    static EngineConfig config() {
        EngineConfig c;
        c.storeFile = "";  // nothing on disk
        return c;
    }

    BusyScreen() {
        std::vector<RefPtr<Texture>> textures;
        for (int t = 0; t < 8; ++t) textures.push_back(make<Texture>("t" + std::to_string(t), 64, 64));
        auto scene = make<Scene>();
        int n = 0;
        for (int l = 0; l < kLayers; ++l) {
            auto* layer = scene->addChild(make<Layer>(), l);
            for (int s = 0; s < kSpritesPerLayer; ++s, ++n) {
                // One sheet per layer, as screens use them: draw calls batch within a layer.
                auto* sp = layer->addChild(make<Sprite>(textures[l % textures.size()]), s % 5);
                sp->setPosition(float(n % 40) * 16, float(n / 40) * 22);
                if (n % kEveryNthMoves == 0) {
                    sp->run(busyLoop(n / kEveryNthMoves));
                    ++actions;
                }
            }
        }
        engine.scenes().runFirst(scene);
        for (int i = 0; i < 60; ++i) engine.step(1.0f / 60);  // warm: every loop under way
    }
};

void BM_FrameStep(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.engine.step(1.0f / 60);
    state.counters["nodes"] = kLayers * kSpritesPerLayer;
    state.counters["actions"] = screen.actions;
    state.counters["draw_calls"] = screen.engine.renderer().lastDrawCalls();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// The update alone (schedules and actions), without building the draw list.
void BM_FrameUpdateOnly(benchmark::State& state) {
    BusyScreen screen;
    uint64_t frame = screen.engine.frame();
    for (auto _ : state) screen.engine.scenes().tick(1.0f / 60, ++frame);
    state.counters["actions"] = screen.actions;
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
