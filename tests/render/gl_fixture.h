// A GL engine on EGL surfaceless for pixel tests: a small window where one
// design unit is one pixel, a running scene, solid-colour textures and pixel
// reads in design coordinates (origin bottom-left).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/platform/egl_context.h"
#include "engine/platform/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/skip.h"

namespace rt {

using namespace engine;

constexpr int kW = 96, kH = 64;

// Straight colour in; the texture holds it premultiplied, as loaded pictures do.
inline RefPtr<Texture> solid(int w, int h, Color4 c) {
    Image img;
    img.width = w;
    img.height = h;
    img.premultiplied = true;
    auto pm = [&](uint8_t v) { return static_cast<uint8_t>((v * c.a + 127) / 255); };
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {pm(c.r), pm(c.g), pm(c.b), c.a});
    auto t = make<Texture>("solid", w, h);
    t->setPixels(std::move(img));
    return t;
}

// Pixel (x, y) counted from the bottom-left, as design units are.
// Outside the picture (or an empty one) reads as (1, 2, 3, 4), which no test expects.
inline Color4 at(const Image& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || img.rgba.size() < size_t(img.width) * img.height * 4)
        return {1, 2, 3, 4};
    size_t i = (size_t(img.height - 1 - y) * img.width + x) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

inline bool near(Color4 a, Color4 b, int tol = 1) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol && d(a.a, b.a) <= tol;
}

inline std::string str(Color4 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

#define EXPECT_PIXEL(img, x, y, want) \
    EXPECT_PRED3(::rt::near, ::rt::at(img, x, y), want, 1) << "at (" << (x) << "," << (y) << ") got " << ::rt::str(::rt::at(img, x, y))

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto renderer = createEglRenderer({}, error);
        if (!renderer) MARIGOLD_SKIP("no EGL surfaceless context: " + error);
        dir_ = std::filesystem::temp_directory_path() /
               ("marigold-render-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        EngineConfig config;
        config.windowPixels = {float(kW), float(kH)};
        config.writableDir = dir_.string() + "/";
        config.storeFile = "";
        engine_ = std::make_unique<Engine>(config, std::move(renderer), nullptr, nullptr);
        engine_->view().setDesign({float(kW), float(kH)}, FitPolicy::FixedWidth);
        scene_ = make<Scene>();
        engine_->scenes().runFirst(scene_);
        engine_->step(1.0f / 60);
    }
    void TearDown() override {
        scene_ = nullptr;
        engine_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // A w x h sprite of one colour with its bottom-left corner at (x, y).
    Sprite* box(Node* parent, float x, float y, int w, int h, Color4 c, int localZ = 0) {
        auto* s = parent->addChild(make<Sprite>(solid(w, h, c)), localZ);
        s->setAnchor({0, 0});
        s->setPosition(x, y);
        return s;
    }

    Image frame() {
        engine_->step(1.0f / 60);
        return engine_->renderer().readFrame();
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    RefPtr<Scene> scene_;
};

}  // namespace rt
