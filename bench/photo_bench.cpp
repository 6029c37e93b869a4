// The photo shoot's capture in the real game on the GL renderer (EGL
// surfaceless, Mesa): every frame from the camera's touch until the framed
// photo shows, while both PNG files are encoded and written in the background.
// The time reported is the longest of those frames; the counters break it down.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/bench_game.h"
#include "engine/platform/background_work.h"
#include "engine/scene/sprite.h"
#include "game/app/LoadingScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

engine::Node* findPicture(engine::Node* n, const std::string& file) {
    auto* s = dynamic_cast<engine::Sprite*>(n);
    if (s && s->visible() && s->pictureFile() == file) return n;
    for (auto& c : n->children())
        if (engine::Node* f = findPicture(c.get(), file)) return f;
    return nullptr;
}

struct PhotoRun {
    BenchGame game{"photo-bench"};

    bool start(benchmark::State& state) {
        std::string error;
        if (!game.start(host::Options().window, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        game.session().stepFrame();
        game.eng().post([] { engine::Engine::get().scenes().replace(LoadingScreen::createScene(8)); });
        for (int i = 0; i < 5 * 60; ++i) frame();
        return true;
    }

    // One frame, waited for on the GPU too; its wall time in milliseconds.
    double frame() {
        auto t = Clock::now();
        game.session().stepFrame();
        glFinish();
        return msSince(t);
    }
    bool tap(const std::string& picture, double& longest) {
        engine::Node* n = findPicture(game.eng().scenes().running(), picture);
        if (!n) return false;
        engine::Size s = n->contentSize();
        engine::Vec2 p = n->toWorldSpace({s.width / 2, s.height / 2});
        game.session().touch(engine::TouchPhase::Began, p);
        longest = std::max(longest, frame());
        game.session().touch(engine::TouchPhase::Ended, p);
        longest = std::max(longest, frame());
        return true;
    }
};

void BM_PhotoCaptureLongestFrame(benchmark::State& state) {
    PhotoRun run;
    if (!run.start(state)) return;
    double capture = 0, crop = 0, framed = 0, filesDone = 0, longestOfAll = 0;
    for (auto _ : state) {
        double longest = 0;
        auto tapped = Clock::now();
        if (!run.tap("Camera.png", longest)) {
            state.SkipWithError("no camera on the photo shoot");
            return;
        }
        capture = std::max(capture, longest);
        bool written = false;
        for (int i = 2; i < int(2.1 * 60); ++i) {
            double ms = run.frame();
            longest = std::max(longest, ms);
            if (i == 60 || i == 61) crop = std::max(crop, ms);
            if (i == 120 || i == 121) framed = std::max(framed, ms);
            if (!written && run.game.eng().background().pending() == 0) {
                written = true;
                filesDone = std::max(filesDone, msSince(tapped));
            }
        }
        state.SetIterationTime(longest / 1000.0);
        longestOfAll = std::max(longestOfAll, longest);
        double ignored = 0;
        run.tap("Close.png", ignored);
        for (int i = 0; i < 40; ++i) run.frame();
    }
    state.counters["longest_ms"] = longestOfAll;
    state.counters["capture_frame_ms"] = capture;
    state.counters["crop_frame_ms"] = crop;
    state.counters["frame_shows_ms"] = framed;
    state.counters["both_files_ms"] = filesDone;
}
BENCHMARK(BM_PhotoCaptureLongestFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// The same number of frames of the photo shoot with no photo taken: what any
// frame of this screen costs on this machine, to set the figures above against.
void BM_PhotoShootIdleLongestFrame(benchmark::State& state) {
    PhotoRun run;
    if (!run.start(state)) return;
    double longestOfAll = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        double longest = 0;
        for (int i = 0; i < int(2.1 * 60); ++i, ++frames) {
            double ms = run.frame();
            longest = std::max(longest, ms);
            total += ms;
        }
        state.SetIterationTime(longest / 1000.0);
        longestOfAll = std::max(longestOfAll, longest);
    }
    state.counters["longest_ms"] = longestOfAll;
    state.counters["mean_ms"] = frames ? total / frames : 0;
}
BENCHMARK(BM_PhotoShootIdleLongestFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
