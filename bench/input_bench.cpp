// Touch dispatch through a scene of 50 listening nodes: 1,000 events per
// iteration, as began / moved / ended cycles. The argument adds that many
// nodes that do not listen, in layers of 100, as a busy screen has.
#include <benchmark/benchmark.h>

#include "engine/platform/engine.h"
#include "engine/scene/layer.h"

using namespace engine;

namespace {

void touchesThroughFiftyListeners(benchmark::State& state) {
    EngineConfig cfg;
    cfg.storeFile = "";
    Engine e(cfg, nullptr, nullptr, nullptr);
    auto scene = make<Scene>();
    e.scenes().runFirst(scene);
    e.step(1.0f / 60);

    for (int i = 0; i < state.range(0); i += 100) {
        auto* layer = scene->addChild(make<Node>(), i % 5);
        for (int k = 0; k < 100; ++k) layer->addChild(make<Node>(), k % 3);
    }

    // Half widgets that claim touches on their own box (without swallowing),
    // half screen listeners, spread over a grid and over local and global z.
    int heard = 0;
    for (int i = 0; i < 50; ++i) {
        auto* n = scene->addChild(make<Node>(), i % 7 - 3);
        n->setGlobalZ(static_cast<float>(i % 3));
        n->setContentSize({120, 120});
        n->setPosition(static_cast<float>(i % 5) * 128, static_cast<float>(i / 5) * 113);
        if (i % 2 == 0) {
            auto l = make<TouchListener>();
            l->onBegan = [n, &heard](const Touch& t) {
                ++heard;
                return n->boundingBox().contains(n->parent()->toNodeSpace(t.location));
            };
            l->onMoved = l->onEnded = [&heard](const Touch&) { ++heard; };
            n->addListener(l);
        } else {
            auto l = make<TouchesListener>();
            l->onBegan = l->onMoved = l->onEnded = [&heard](const std::vector<Touch>& ts) { heard += int(ts.size()); };
            n->addListener(l);
        }
    }

    auto& in = e.input();
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            Vec2 at{static_cast<float>((k * 37) % 640), static_cast<float>((k * 91) % 1136)};
            TouchPhase phase = k % 3 == 0 ? TouchPhase::Began : k % 3 == 1 ? TouchPhase::Moved : TouchPhase::Ended;
            in.dispatchTouch(scene.get(), phase, 0, at);
        }
        // Leave no finger down between iterations.
        in.dispatchTouch(scene.get(), TouchPhase::Ended, 0, {0, 0});
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * 1000);
    // Seconds per event (printed with an SI prefix, e.g. 4.7u).
    state.counters["per_event"] =
        benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(touchesThroughFiftyListeners)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
