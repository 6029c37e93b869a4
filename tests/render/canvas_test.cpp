// The render canvas on GL: erasing with blend pairs, nodes drawn with their
// world transform, the canvas shown the right way up, PNG out and back in.
#include <GLES2/gl2.h>

#include "engine/render/image_io.h"
#include "engine/render/render_canvas.h"
#include "engine/scene/clipping_node.h"
#include "tests/render/gl_fixture.h"

namespace rt {
namespace {

constexpr Color4 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

// A 9 x 9 dot: opaque 5 x 5 centre in a ring of fully transparent pixels.
RefPtr<Texture> dot() {
    Image img;
    img.width = img.height = 9;
    img.premultiplied = true;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            bool inner = x >= 2 && x <= 6 && y >= 2 && y <= 6;
            img.rgba.insert(img.rgba.end(), {uint8_t(inner ? 255 : 0), 0, 0, uint8_t(inner ? 255 : 0)});
        }
    auto t = make<Texture>("dot", 9, 9);
    t->setPixels(std::move(img));
    return t;
}

struct EraseCase {
    const char* name;
    BlendFunc blend;
    Color4 centre, ring;  // after the stamp, on a canvas of opaque blue
};

class Erasing : public GlTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(Erasing, StampsCutTheCanvas) {
    const EraseCase& c = GetParam();
    auto canvas = make<RenderCanvas>(kW, kH);
    canvas->clear({0, 0, 1, 1});
    auto stampTexture = dot();
    canvas->begin();
    // A row of stamps in one go, as a finger move does: one draw call.
    for (int i = 0; i < 20; ++i) {
        auto stamp = make<Sprite>(stampTexture);
        stamp->setBlend(c.blend);
        stamp->setPosition(20.5f + i, 30.5f);
        canvas->drawNode(stamp.get());
    }
    canvas->end();
    EXPECT_EQ(canvas->lastDrawCalls(), 1);
    Image img = canvas->readPixels();
    EXPECT_PIXEL(img, 25, 30, c.centre);   // under the opaque middle of the dots
    EXPECT_PIXEL(img, 25, 34, c.ring);     // under their transparent ring only
    EXPECT_PIXEL(img, 25, 40, kBlue);      // outside every dot
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Erasing,
    ::testing::Values(EraseCase{"WhereOpaque", {gl_factor::Zero, gl_factor::OneMinusSrcAlpha}, kClear, kBlue},
                      EraseCase{"WholeRectangle", {gl_factor::Zero, gl_factor::OneMinusDstAlpha}, kClear, kClear}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlTest, ANodeDrawsWithItsParentsTransform) {
    auto parent = make<Node>();
    parent->setPosition(30, 20);
    parent->setScale(2);
    auto* child = parent->addChild(make<Sprite>(solid(4, 4, kRed)));
    child->setPosition(5, 5);  // its centre lands at (40, 30), 8 x 8 units
    auto canvas = make<RenderCanvas>(kW, kH);
    canvas->begin();
    canvas->drawNode(child);
    canvas->end();
    Image img = canvas->readPixels();
    EXPECT_PIXEL(img, 36, 26, kRed);
    EXPECT_PIXEL(img, 43, 33, kRed);
    EXPECT_PIXEL(img, 35, 30, kClear);
    EXPECT_PIXEL(img, 44, 30, kClear);
    EXPECT_PIXEL(img, 11, 11, kClear);  // not where the child's own position alone would put it
}

TEST_F(GlTest, TheCanvasShowsItsPictureTheRightWayUp) {
    auto* canvas = scene_->addChild(make<RenderCanvas>(kW, kH));
    canvas->setPosition(kW / 2.0f, kH / 2.0f);
    auto top = make<Sprite>(solid(kW, 8, kRed));
    top->setAnchor({0, 0});
    top->setPosition(0, kH - 8);
    canvas->clear({0, 0, 1, 1});
    canvas->drawNode(top.get());
    Image img = frame();
    EXPECT_PIXEL(img, 10, kH - 2, kRed);
    EXPECT_PIXEL(img, 10, 2, kBlue);
    // Its reading is the right way up as well.
    Image read = canvas->readPixels();
    EXPECT_PIXEL(read, 10, kH - 2, kRed);
    EXPECT_PIXEL(read, 10, 2, kBlue);
}

TEST_F(GlTest, ClearInsideBeginKeepsTheOrder) {
    auto canvas = make<RenderCanvas>(16, 16);
    auto s = make<Sprite>(solid(16, 16, kRed));
    s->setAnchor({0, 0});
    canvas->begin();
    canvas->drawNode(s.get());
    canvas->clear({0, 0, 1, 1});  // after the red: blue wins
    canvas->end();
    EXPECT_PIXEL(canvas->readPixels(), 8, 8, kBlue);
}

TEST_F(GlTest, ACanvasDoesNotDrawItselfIntoItself) {
    auto* canvas = scene_->addChild(make<RenderCanvas>(16, 16));
    canvas->clear({1, 0, 0, 1});
    canvas->drawNode(canvas);  // would read and write the same texture
    EXPECT_EQ(canvas->lastDrawCalls(), 0);
    EXPECT_PIXEL(canvas->readPixels(), 8, 8, kRed);
}

TEST_F(GlTest, SavedPngReadsBackEqual) {
    auto canvas = make<RenderCanvas>(40, 30);
    canvas->clear({0, 0, 0, 0});
    canvas->begin();
    auto a = make<Sprite>(solid(20, 30, {255, 0, 0, 255}));
    a->setAnchor({0, 0});
    auto b = make<Sprite>(solid(30, 10, {0, 200, 100, 77}));  // half-transparent over red and over nothing
    b->setAnchor({0, 0});
    b->setPosition(5, 10);
    canvas->drawNode(a.get());
    canvas->drawNode(b.get());
    canvas->end();
    Image drawn = canvas->readPixels();
    ASSERT_TRUE(canvas->saveToFile("Saved_Image.png"));

    // Read back through an emptied cache into a fresh canvas, one unit per pixel.
    engine_->textures().clear();
    auto loaded = make<Sprite>("Saved_Image.png");
    ASSERT_EQ(loaded->contentSize(), Size(40, 30));
    loaded->setAnchor({0, 0});
    auto copy = make<RenderCanvas>(40, 30);
    copy->drawNode(loaded.get());
    Image back = copy->readPixels();
    ASSERT_EQ(back.rgba.size(), drawn.rgba.size());
    EXPECT_EQ(back.rgba, drawn.rgba);
}

TEST_F(GlTest, ASecondSaveIsReadAfterTheCacheIsEmptied) {
    auto canvas = make<RenderCanvas>(8, 8);
    canvas->clear({1, 0, 0, 1});
    ASSERT_TRUE(canvas->saveToFile("photo.png"));
    engine_->textures().clear();
    EXPECT_PIXEL(make<Sprite>("photo.png")->texture()->pixels(), 4, 4, kRed);
    canvas->clear({0, 0, 1, 1});
    ASSERT_TRUE(canvas->saveToFile("photo.png"));
    engine_->textures().clear();
    EXPECT_PIXEL(make<Sprite>("photo.png")->texture()->pixels(), 4, 4, kBlue);
}

TEST_F(GlTest, ACanvasWithoutStencilStillClips) {
    // Made without depth/stencil, it gets a stencil when a clipping node is drawn.
    auto canvas = make<RenderCanvas>(32, 32, false);
    auto stencil = make<Sprite>(solid(10, 32, kRed));
    stencil->setAnchor({0, 0});
    auto clip = make<ClippingNode>(stencil);
    auto* content = clip->addChild(make<Sprite>(solid(32, 32, kBlue)));
    content->setAnchor({0, 0});
    canvas->drawNode(clip.get());
    Image img = canvas->readPixels();
    EXPECT_PIXEL(img, 5, 16, kBlue);
    EXPECT_PIXEL(img, 20, 16, kClear);
}

TEST_F(GlTest, ACanvasPictureOutlivesItsCanvas) {
    RefPtr<Texture> picture;
    {
        auto canvas = make<RenderCanvas>(8, 8);
        canvas->clear({1, 0, 0, 1});
        picture = canvas->canvasTexture();
    }
    auto* s = scene_->addChild(make<Sprite>(picture));
    s->setAnchor({0, 0});
    EXPECT_PIXEL(frame(), 4, 4, kRed);
    GLuint handle = picture->gpuHandle;
    s->removeFromParent();
    picture = nullptr;
    frame();
    EXPECT_FALSE(glIsTexture(handle));
}

TEST_F(GlTest, ACanvasOutlivingTheEngineGoesBlank) {
    auto canvas = make<RenderCanvas>(8, 8);
    canvas->clear({1, 0, 0, 1});
    scene_ = nullptr;
    engine_.reset();  // the GL context is gone
    canvas->clear({0, 1, 0, 1});
    canvas->drawNode(canvas.get());
    Image img = canvas->readPixels();
    EXPECT_EQ(img.width, 8);
    EXPECT_PIXEL(img, 4, 4, (Color4{0, 0, 0, 0}));
}

TEST_F(GlTest, ACanvasPastTheGpuLimitReadsBlank) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    auto canvas = make<RenderCanvas>(most + 1, 1);
    canvas->clear({1, 0, 0, 1});
    Image img = canvas->readPixels();
    EXPECT_EQ(img.width, most + 1);
    EXPECT_PIXEL(img, 0, 0, (Color4{0, 0, 0, 0}));
}

}  // namespace
}  // namespace rt
