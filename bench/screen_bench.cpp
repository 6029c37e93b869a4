// Every screen of the game on the GL renderer (EGL surfaceless), entered the
// way a player enters it (through its loading screen) and played for a while:
// per screen the draw calls a frame, frame CPU (mean, median, p99, max), the
// frame that entered it and its texture uploads, at 640 x 1136 and 1080 x 2340.
// BM_Playthrough tours all fourteen levels in one run; run it on its own
// (--benchmark_filter=Playthrough) for the peak memory of a whole game.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "desktop/scene_dump.h"
#include "engine/platform/engine.h"
#include "game/app/LoadingScreen.h"
#include "game/styling/CataloguePanel.h"

namespace {

using engine::Vec2;

struct Screen {
    const char* name;
    int route;
};

// The level map and the levels in the map's order (a screen that serves two
// levels appears once).
const Screen kScreens[] = {
    {"LevelScreen", 2},        {"HairSpaScreen", 15},      {"spa_View", 16},
    {"HaldiScreen", 9},        {"HMahendiSelectionScreen", 11}, {"HDecorationScreen", 13},
    {"LDecorationScreen", 14}, {"MakeupScreen", 4},        {"KamerbandhScreen", 17},
    {"DressupScreen", 5},      {"GDressupScreen", 6},      {"Photo_Shoot", 8},
    {"WeddingScreen", 7},
};
// The fourteen levels' routes, in the map's order.
const int kLevelRoutes[] = {15, 16, 9, 10, 11, 13, 12, 14, 4, 17, 5, 6, 8, 7};

const engine::Size kWindows[] = {{640, 1136}, {1080, 2340}};

// The game as a player drives it: screens entered through their loading screen.
class Game : public BenchGame {
public:
    Game() : BenchGame("screen-bench") {}
    bool start(engine::Size window, std::string& error) {
        return BenchGame::start(window, error) && runUntil("Main_Scrren", 8);
    }

    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) session().stepFrame();
    }
    std::string screen() { return host::screenClass(eng().scenes().running()); }
    bool runUntil(const std::string& name, double limit) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (screen() == name && !eng().scenes().inTransition()) return true;
            session().stepFrame();
        }
        return false;
    }
    // Leaves for `route` through the loading screen, as the game's buttons do.
    bool enter(int route, const std::string& name) {
        eng().post([route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(route), 0.5f); });
        return runUntil(name, 8);
    }
    void tap(const engine::Node* n) {
        if (!n) return;
        engine::Size s = n->contentSize();
        Vec2 at = n->toWorldSpace({s.width / 2, s.height / 2});
        session().touch(engine::TouchPhase::Began, at);
        session().stepFrame();
        session().touch(engine::TouchPhase::Ended, at);
        session().stepFrame();
    }
    void drag(Vec2 from, Vec2 to, int steps) {
        session().touch(engine::TouchPhase::Began, from);
        session().stepFrame();
        for (int i = 1; i <= steps; ++i) {
            session().touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
            session().stepFrame();
        }
        session().touch(engine::TouchPhase::Ended, to);
        session().stepFrame();
    }

    // What a player does on arrival: watch the intro, then open every category
    // and take its first item (catalogue screens), or rub across the middle.
    void play() {
        run(2.5);
        engine::Scene* s = eng().scenes().running();
        CatalogueScreen* cat = nullptr;
        for (auto& c : s ? s->children() : std::vector<engine::RefPtr<engine::Node>>{})
            if ((cat = dynamic_cast<CatalogueScreen*>(c.get()))) break;
        if (!cat) {
            Vec2 mid{eng().view().visibleSize().width / 2, eng().view().visibleSize().height / 2};
            for (int i = 0; i < 3; ++i) drag(mid + Vec2(-150, -200), mid + Vec2(150, 200), 60);
            run(1.0);
            return;
        }
        for (int c = 1; c <= cat->categoryCount; ++c) {
            tap(cat->categoryItems[size_t(c)]);
            run(0.8);
            tap(cat->itemLists[size_t(c)]->item(0));
            run(0.8);
            if (cat->closeButton && cat->closeButton->visible() && cat->closeButton->scaleX() > 0) {
                tap(cat->closeButton);
                run(0.8);
            }
        }
    }
};

void reportScreen(benchmark::State& state, const nlohmann::ordered_json& s) {
    state.counters["draw_calls"] = s["draw_calls"]["mean"].get<double>();
    state.counters["draw_calls_max"] = s["draw_calls"]["max"].get<double>();
    state.counters["mean_ms"] = s["frame_ms"]["mean"].get<double>();
    state.counters["median_ms"] = s["frame_ms"]["median"].get<double>();
    state.counters["p99_ms"] = s["frame_ms"]["p99"].get<double>();
    state.counters["max_ms"] = s["frame_ms"]["max"].get<double>();
    state.counters["first_ms"] = s["first_frame_ms"].get<double>();
    state.counters["wall_p99_ms"] = s["wall_ms"]["p99"].get<double>();
    state.counters["update_ms"] = s["parts_ms"]["update"].get<double>();
    state.counters["draw_list_ms"] = s["parts_ms"]["draw_list"].get<double>();
    state.counters["submit_ms"] = s["parts_ms"]["submit"].get<double>();
    state.counters["wall_max_ms"] = s["wall_ms"]["max"].get<double>();
    state.counters["uploads"] = s["uploads"].get<double>();
    state.counters["upload_mb"] = s["upload_mb"].get<double>();
}

// Arguments: the screen's index in kScreens and the window's in kWindows.
void BM_Screen(benchmark::State& state) {
    const Screen& target = kScreens[state.range(0)];
    Game game;
    std::string error;
    if (!game.start(kWindows[state.range(1)], error)) {
        state.SkipWithError(("the game did not start: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        game.session().keepStats();
        if (!game.enter(target.route, target.name)) {
            state.SkipWithError((std::string(target.name) + " did not come").c_str());
            return;
        }
        game.play();
    }
    auto report = game.session().stats()->report();
    for (auto& s : report["screens"])
        if (s["screen"] == target.name) reportScreen(state, s);
    state.SetLabel(target.name);
}
BENCHMARK(BM_Screen)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kScreens) - 1, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// All fourteen levels in one run, back to the map after each; the worst frame
// of the run and the process's peak memory.
void BM_Playthrough(benchmark::State& state) {
    Game game;
    std::string error;
    if (!game.start(kWindows[state.range(0)], error)) {
        state.SkipWithError(("the game did not start: " + error).c_str());
        return;
    }
    game.session().keepStats();
    for (auto _ : state) {
        for (int route : kLevelRoutes) {
            game.eng().post(
                [route] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(route), 0.5f); });
            game.run(3.6);
            game.play();
            game.enter(2, "LevelScreen");
            game.run(1.0);
        }
    }
    double worst = 0;
    auto report = game.session().stats()->report();
    for (auto& s : report["screens"])
        worst = std::max(worst, s["frame_ms"]["max"].get<double>());
    state.counters["max_ms"] = worst;
    state.counters["peak_rss_mb"] = host::FrameStats::peakRssMb();
}
BENCHMARK(BM_Playthrough)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
