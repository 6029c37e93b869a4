// A GPU context lost and a new one made under a running scene (Android does
// this to an app in the background): the next frame draws the same pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/egl_context.h"
#include "engine/platform/engine.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image_io.h"
#include "engine/render/render_canvas.h"
#include "tests/render/gl_fixture.h"

namespace {

using namespace engine;

class ContextLoss : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        first_ = EglContext::create({}, error);
        if (!first_) MARIGOLD_SKIP("no EGL surfaceless context: " + error);
        GlRendererOptions o;
        o.offscreenFrame = true;
        o.context = first_;
        auto renderer = GlRenderer::create(std::move(o), error);
        ASSERT_TRUE(renderer) << error;
        gl_ = renderer.get();
        dir_ = std::filesystem::temp_directory_path() / ("marigold-context-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        EngineConfig config;
        config.windowPixels = {float(rt::kW), float(rt::kH)};
        config.assetDirs = {dir_.string()};
        config.writableDir = (dir_ / "data").string();
        config.storeFile = "";
        engine_ = std::make_unique<Engine>(config, std::move(renderer), nullptr, nullptr);
        engine_->view().setDesign({float(rt::kW), float(rt::kH)}, FitPolicy::FixedWidth);
        scene_ = make<Scene>();
        engine_->scenes().runFirst(scene_);
    }
    void TearDown() override {
        scene_ = nullptr;
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    void writePicture(const std::string& name, int w, int h, Color4 c) {
        Image img = rt::solid(w, h, c)->pixels();
        img.premultiplied = false;
        std::vector<uint8_t> png = encodePng(img);
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    Sprite* place(RefPtr<Sprite> s, float x, float y) {
        auto* p = scene_->addChild(std::move(s));
        p->setAnchor({0, 0});
        p->setPosition(x, y);
        return p;
    }
    Image frame() {
        engine_->step(1.0f / 60);
        return engine_->renderer().readFrame();
    }

    std::shared_ptr<EglContext> first_;
    GlRenderer* gl_ = nullptr;
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    RefPtr<Scene> scene_;
};

TEST_F(ContextLoss, TheNextFrameOnANewContextDrawsTheSamePixels) {
    // A picture of its own (its pixels go once uploaded, so it comes back from
    // its file), two small ones packed into a shared page, one given its pixels,
    // and a canvas with something drawn into it.
    writePicture("big.png", 300, 20, {200, 40, 40, 255});
    writePicture("a.png", 10, 10, {40, 200, 40, 255});
    writePicture("b.png", 12, 8, {40, 40, 200, 128});
    place(make<Sprite>("big.png"), 0, 0);
    place(make<Sprite>("a.png"), 5, 30);
    place(make<Sprite>("b.png"), 20, 30);
    place(make<Sprite>(rt::solid(6, 6, {250, 250, 0, 255})), 40, 30);
    auto* canvas = scene_->addChild(make<RenderCanvas>(30, 20));
    canvas->setAnchor({0, 0});
    canvas->setPosition(60, 40);
    auto stamp = make<Sprite>(rt::solid(8, 8, {0, 200, 200, 255}));
    stamp->setPosition(10, 10);
    canvas->clear({1, 0, 1, 0.5f});
    canvas->drawNode(stamp.get());

    Image before = frame();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(engine_->textures().get("a.png")->page()) << "small pictures share a page";

    // The app goes to the background: canvases keep their pixels; the system
    // takes the context; the app comes back on a new one.
    engine_->renderer().keepCanvases();
    std::string error;
    auto second = EglContext::create({}, error);
    ASSERT_TRUE(second) << error;
    ASSERT_TRUE(second->makeCurrent());
    engine_->renderer().contextLost();
    gl_->adoptContext(second);
    first_.reset();  // nothing of the old context may be used from here on
    ASSERT_TRUE(engine_->renderer().contextRestored(error)) << error;

    Image after = frame();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_EQ(after.rgba, before.rgba) << "a different frame after the context came back";

    // The canvas still takes new drawing on the new context.
    stamp->setPosition(25, 10);
    canvas->drawNode(stamp.get());
    Image drawnAgain = frame();
    EXPECT_PIXEL(drawnAgain, 60 + 25, 40 + 10, (Color4{0, 200, 200, 255}));
    EXPECT_PIXEL(drawnAgain, 60 + 10, 40 + 10, (Color4{0, 200, 200, 255}));
}

// Lost without a copy kept (the system gave no warning): the canvas comes back
// blank and everything else as it was.
TEST_F(ContextLoss, ACanvasWithNothingKeptComesBackBlank) {
    writePicture("big.png", 300, 20, {200, 40, 40, 255});
    place(make<Sprite>("big.png"), 0, 0);
    auto* canvas = scene_->addChild(make<RenderCanvas>(30, 20));
    canvas->setAnchor({0, 0});
    canvas->setPosition(60, 40);
    canvas->clear({1, 0, 0, 1});
    Image before = frame();
    EXPECT_PIXEL(before, 70, 50, (Color4{255, 0, 0, 255}));

    std::string error;
    auto second = EglContext::create({}, error);
    ASSERT_TRUE(second && second->makeCurrent()) << error;
    engine_->renderer().contextLost();
    gl_->adoptContext(second);
    first_.reset();
    ASSERT_TRUE(engine_->renderer().contextRestored(error)) << error;
    Image after = frame();
    EXPECT_PIXEL(after, 5, 5, (Color4{200, 40, 40, 255}));
    EXPECT_PIXEL(after, 70, 50, (Color4{0, 0, 0, 255})) << "the frame's black shows through the blank canvas";
}

}  // namespace
