// GL renderer figures on EGL surfaceless (Mesa): a full frame of the game's
// size, a thousand eraser stamps into a canvas, and saving a canvas as PNG
// against plain libpng at its default settings.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include <unistd.h>

#include "engine/platform/egl_context.h"
#include "engine/platform/engine.h"
#include "engine/render/image_io.h"
#include "engine/render/render_canvas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using namespace engine;

constexpr int kW = 640, kH = 1136;

RefPtr<Texture> picture(int w, int h, uint32_t seed, bool roundDot = false) {
    Image img;
    img.width = w;
    img.height = h;
    img.premultiplied = true;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * w + x) * 4];
            float dx = x - w / 2.0f, dy = y - h / 2.0f;
            uint8_t a = roundDot ? (dx * dx + dy * dy < w * w / 4.0f ? 255 : 0) : 255;
            p[0] = uint8_t((x * 255 / w + seed * 37) * a / 255);
            p[1] = uint8_t((y * 255 / h + seed * 91) * a / 255);
            p[2] = uint8_t(((x + y) + seed * 13) * a / 255);
            p[3] = a;
        }
    auto t = make<Texture>("bench", w, h);
    t->setPixels(std::move(img));
    return t;
}

// An engine on a surfaceless GL context with a 640 x 1136 drawable and design.
struct GlBench {
    std::unique_ptr<Engine> engine;
    RefPtr<Scene> scene;
    std::filesystem::path dir;

    bool start(benchmark::State& state) {
        std::string error;
        auto renderer = createEglRenderer({}, error);
        if (!renderer) {
            state.SkipWithError(("no EGL: " + error).c_str());
            return false;
        }
        dir = std::filesystem::temp_directory_path() / ("marigold-render-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        EngineConfig config;
        config.windowPixels = {float(kW), float(kH)};
        config.writableDir = dir.string() + "/";
        config.storeFile = "";
        config.assetDirs = {std::string(MARIGOLD_SOURCE_DIR) + "/assets"};
        engine = std::make_unique<Engine>(config, std::move(renderer), nullptr, nullptr);
        engine->view().setDesign({float(kW), float(kH)}, FitPolicy::FixedWidth);
        scene = make<Scene>();
        engine->scenes().runFirst(scene);
        engine->step(1.0f / 60);
        return true;
    }
    ~GlBench() {
        scene = nullptr;
        engine.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

// A full-screen background and 300 sprites over 30 textures. Arg 1: sprites
// added texture by texture (batches); arg 0: textures taken in turn (worst case).
void BM_FrameBackgroundAnd300Sprites(benchmark::State& state) {
    GlBench b;
    if (!b.start(state)) return;
    bool grouped = state.range(0) != 0;
    auto* bg = b.scene->addChild(make<Sprite>(picture(kW, kH, 1)));
    bg->setPosition(kW / 2.0f, kH / 2.0f);
    std::vector<RefPtr<Texture>> textures;
    for (int i = 0; i < 30; ++i) textures.push_back(picture(64, 64, uint32_t(i + 2), true));
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        int t = grouped ? i / 10 : i % 30;
        auto* s = b.scene->addChild(make<Sprite>(textures[size_t(t)]));
        s->setPosition(float(rng() % kW), float(rng() % kH));
        s->setRotation(float(rng() % 360));
    }
    b.engine->step(1.0f / 60);  // uploads
    glFinish();
    for (auto _ : state) {
        b.engine->step(1.0f / 60);
        glFinish();
    }
    state.counters["draw_calls"] = b.engine->renderer().lastDrawCalls();
}
BENCHMARK(BM_FrameBackgroundAnd300Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One finger move of 1,000 units: 1,000 throw-away stamp sprites (the dot at
// scale 3, erasing blend) drawn into a 640 x 1136 canvas between one begin and end.
void BM_Canvas1000Stamps(benchmark::State& state) {
    GlBench b;
    if (!b.start(state)) return;
    auto canvas = make<RenderCanvas>(kW, kH);
    auto dot = b.engine->textures().get("DOT.png");
    if (dot->empty()) dot = picture(26, 26, 3, true);
    canvas->clear({1, 1, 1, 1});
    glFinish();
    for (auto _ : state) {
        canvas->begin();
        for (int k = 0; k < 1000; ++k) {
            auto stamp = make<Sprite>(dot);
            stamp->setScale(3);
            stamp->setBlend({gl_factor::Zero, gl_factor::OneMinusSrcAlpha});
            stamp->setPosition(20 + k * 0.6f, 40 + k * 1.0f);
            canvas->drawNode(stamp.get());
        }
        canvas->end();
        glFinish();
    }
    state.counters["draw_calls"] = canvas->lastDrawCalls();
}
BENCHMARK(BM_Canvas1000Stamps)->Unit(benchmark::kMillisecond);

// A 640 x 1136 canvas holding a photo-like picture (a backdrop with sprites);
// needs a running GlBench.
RefPtr<RenderCanvas> photoCanvas() {
    auto canvas = make<RenderCanvas>(kW, kH);
    canvas->clear();
    canvas->begin();
    auto bg = make<Sprite>("Photo_Shoot_Bg_1.jpg");
    if (bg->contentSize().width <= 0) bg->setTexture(picture(kW, kH, 1));
    bg->setPosition(kW / 2.0f, kH / 2.0f);
    bg->setScale(kW / bg->contentSize().width);
    canvas->drawNode(bg.get());
    auto dot = picture(64, 64, 5, true);
    for (int i = 0; i < 40; ++i) {
        auto s = make<Sprite>(dot);
        s->setPosition(float(40 + (i * 97) % 560), float(60 + (i * 211) % 1000));
        canvas->drawNode(s.get());
    }
    canvas->end();
    return canvas;
}

// RenderCanvas::saveToFile: read back, straight alpha, encode, temp file and rename.
void BM_CanvasSavePng(benchmark::State& state) {
    GlBench b;
    if (!b.start(state)) return;
    auto canvas = photoCanvas();
    for (auto _ : state) benchmark::DoNotOptimize(canvas->saveToFile("Saved_Image.png"));
    state.counters["bytes"] = double(std::filesystem::file_size(b.dir / "Saved_Image.png"));
}
BENCHMARK(BM_CanvasSavePng)->Unit(benchmark::kMillisecond);

// Writes `img` (straight alpha) with libpng's classic writer at its default
// settings (compression level 6, every filter tried on every row).
bool writeWithLibpngDefaults(const Image& img, const std::string& path) {
    std::vector<png_bytep> rows(size_t(img.height));
    for (int y = 0; y < img.height; ++y) rows[size_t(y)] = const_cast<uint8_t*>(img.rgba.data()) + size_t(y) * img.width * 4;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Writes `img` with the engine's encoder the same way (a plain file, no rename).
bool writeWithEncodePng(const Image& img, const std::string& path) {
    std::vector<uint8_t> bytes = encodePng(img);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The photo canvas's pixels with straight alpha, as both writers get them.
Image photoPixels() {
    Image img = photoCanvas()->readPixels();
    unpremultiply(img);
    return img;
}

// The photo canvas's pixels written to a file by one writer, again and again.
void writeRepeatedly(benchmark::State& state, bool (*write)(const Image&, const std::string&)) {
    GlBench b;
    if (!b.start(state)) return;
    Image img = photoPixels();
    std::string path = (b.dir / "written.png").string();
    for (auto _ : state)
        if (!write(img, path)) state.SkipWithError("the writer failed");
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}

// The same pixels written by libpng's classic writer at its default settings.
void BM_LibpngDefaultWrite(benchmark::State& state) { writeRepeatedly(state, writeWithLibpngDefaults); }
BENCHMARK(BM_LibpngDefaultWrite)->Unit(benchmark::kMillisecond);

// The same pixels written by encodePng.
void BM_EncodePngWrite(benchmark::State& state) { writeRepeatedly(state, writeWithEncodePng); }
BENCHMARK(BM_EncodePngWrite)->Unit(benchmark::kMillisecond);

// Both writers in turn on the same pixels; times_faster is libpng's time over
// encodePng's (the medians of the rounds), and the file sizes of each.
void BM_PngWriteAgainstLibpng(benchmark::State& state) {
    GlBench b;
    if (!b.start(state)) return;
    Image img = photoPixels();
    std::string ours = (b.dir / "ours.png").string(), theirs = (b.dir / "libpng.png").string();
    auto timed = [](auto&& write) {
        auto t = std::chrono::steady_clock::now();
        write();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    std::vector<double> ourMs, theirMs;
    for (auto _ : state) {
        ourMs.push_back(timed([&] { writeWithEncodePng(img, ours); }));
        theirMs.push_back(timed([&] { writeWithLibpngDefaults(img, theirs); }));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["encodePng_ms"] = median(ourMs);
    state.counters["libpng_ms"] = median(theirMs);
    state.counters["times_faster"] = median(ourMs) > 0 ? median(theirMs) / median(ourMs) : 0;
    state.counters["encodePng_bytes"] = double(std::filesystem::file_size(ours));
    state.counters["libpng_bytes"] = double(std::filesystem::file_size(theirs));
}
BENCHMARK(BM_PngWriteAgainstLibpng)->Iterations(15)->Unit(benchmark::kMillisecond);

// Only the read back of a full canvas (part of every save).
void BM_CanvasReadPixels(benchmark::State& state) {
    GlBench b;
    if (!b.start(state)) return;
    auto canvas = photoCanvas();
    for (auto _ : state) benchmark::DoNotOptimize(canvas->readPixels());
}
BENCHMARK(BM_CanvasReadPixels)->Unit(benchmark::kMillisecond);

}  // namespace
