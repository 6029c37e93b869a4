// What the GL renderer puts on the screen: order, blending, batching, and
// that it frees the GL textures of pictures nobody holds.
#include <GLES2/gl2.h>

#include "engine/render/draw_pass.h"
#include "engine/scene/layer.h"
#include "engine/render/gl_textures.h"
#include "tests/render/gl_fixture.h"

namespace rt {
namespace {

// These colours are opaque, so their straight and premultiplied values are the same. Black is also
// what the frame shows where nothing was drawn.
constexpr Color4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

struct OrderCase {
    const char* name;
    // Three boxes over one spot, added in this order: local z and global z each.
    int localZ[3];
    float globalZ[3];
    Color4 top;  // what shows at the shared spot
};

class DrawOrder : public GlTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, TopmostShows) {
    const OrderCase& c = GetParam();
    Color4 colours[3] = {kRed, kGreen, kBlue};
    // The boxes start at x 10, 14 and 18 and are 20 wide, so all three overlap from x 18 to 29,
    // where the probe at 25 lies.
    for (int i = 0; i < 3; ++i) box(scene_.get(), 10 + i * 4, 10, 20, 20, colours[i], c.localZ[i])->setGlobalZ(c.globalZ[i]);
    Image img = frame();
    EXPECT_PIXEL(img, 25, 20, c.top);
}

// Global z decides first, then traversal order, in which local z comes before adding order. In
// GlobalZBeatsLocalZ red has local z 5 but blue wins with global z 1. In NegativeGlobalZBelow blue
// drops under both others and green, added after red, is left on top.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOrder,
                         ::testing::Values(OrderCase{"AddingOrder", {0, 0, 0}, {0, 0, 0}, kBlue},
                                           OrderCase{"LocalZ", {2, 1, 0}, {0, 0, 0}, kRed},
                                           OrderCase{"GlobalZBeatsLocalZ", {5, 0, 0}, {0, 0, 1}, kBlue},
                                           OrderCase{"NegativeGlobalZBelow", {0, 0, 0}, {0, 0, -30}, kGreen},
                                           OrderCase{"HeldToolOverAll", {9, 9, 0}, {0, 0, 400}, kBlue},
                                           OrderCase{"EqualGlobalZKeepsTraversal", {0, 0, 0}, {3, 3, 3}, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlTest, GlobalZOfAChildLeavesItsParentsGroup) {
    // A child at global z -1 draws under its parent's sibling painted later.
    auto* parent = box(scene_.get(), 0, 0, 40, 40, kRed);
    box(parent, 10, 10, 10, 10, kGreen)->setGlobalZ(-1);
    box(scene_.get(), 5, 5, 30, 30, kBlue);
    Image img = frame();
    // This point lies in all three boxes, while (2, 2) lies in the parent alone.
    EXPECT_PIXEL(img, 15, 15, kBlue);
    EXPECT_PIXEL(img, 2, 2, kRed);
}

struct BlendCase {
    const char* name;
    Color4 background;   // opaque, straight
    Color4 picture;      // straight
    Color3 tint;
    uint8_t opacity;
    // An empty value means the default blend, which lays a premultiplied picture over the
    // background.
    BlendFunc blend;
    Color4 want;
};

class Blending : public GlTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, MixesPremultiplied) {
    const BlendCase& c = GetParam();
    box(scene_.get(), 0, 0, kW, kH, c.background);
    auto* s = box(scene_.get(), 10, 10, 20, 20, c.picture);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    s->setBlend(c.blend);
    Image img = frame();
    EXPECT_PIXEL(img, 20, 20, c.want);
    // A point outside the 20 x 20 box, where the background must be unchanged.
    EXPECT_PIXEL(img, 50, 50, c.background);
}

// HalfAlphaPicture: red at alpha 128 premultiplies to (128, 0, 0, 128), and white keeps 127 / 255
// of itself, giving (255, 127, 127). TintAndOpacity: 51 is a fifth of 255, so red adds 51 to the
// 204 left of white. Multiply: 255 * 128 / 255 = 128 in red, and green keeps its 128. The
// transparent picture must lose its red through premultiplying, or the default blend would add it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(
        BlendCase{"Opaque", kWhite, kRed, {255, 255, 255}, 255, {}, kRed},
        BlendCase{"HalfAlphaPicture", kWhite, {255, 0, 0, 128}, {255, 255, 255}, 255, {}, {255, 127, 127, 255}},
        BlendCase{"HalfOpacity", kBlack, kWhite, {255, 255, 255}, 128, {}, {128, 128, 128, 255}},
        BlendCase{"Tint", kBlack, kWhite, {0, 255, 0}, 255, {}, kGreen},
        BlendCase{"TintAndOpacity", kWhite, kWhite, {255, 0, 0}, 51, {}, {255, 204, 204, 255}},
        BlendCase{"TransparentPictureShowsNothing", kBlue, {255, 0, 0, 0}, {255, 255, 255}, 255, {}, kBlue},
        BlendCase{"Additive", {0, 0, 128, 255}, {255, 0, 0, 255}, {255, 255, 255}, 255,
                  {gl_factor::One, gl_factor::One}, {255, 0, 128, 255}},
        BlendCase{"Multiply", {255, 128, 0, 255}, {128, 255, 255, 255}, {255, 255, 255}, 255,
                  {gl_factor::DstColor, gl_factor::Zero}, {128, 128, 0, 255}},
        BlendCase{"ABadPairDrawsWithTheDefault", kWhite, kRed, {255, 255, 255}, 255, {0x1234, 0x9999}, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlTest, FlipsMirrorThePictureOnly) {
    // A 2-pixel-wide picture: left column red, right column blue, drawn 10x wide.
    Image img;
    img.width = 2;
    img.height = 1;
    img.premultiplied = true;
    img.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    auto t = make<Texture>("two", 2, 1);
    t->setPixels(img);
    auto* s = scene_->addChild(make<Sprite>(t));
    s->setAnchor({0, 0});
    s->setPosition(10, 10);
    // Two pixels become 40 x 10 units, from x 10 to 49. The probes at 12 and 48 stay near the
    // ends, away from the middle where a smooth filter could mix the columns.
    s->setScale(20, 10);
    Image plain = frame();
    EXPECT_PIXEL(plain, 12, 15, kRed);
    EXPECT_PIXEL(plain, 48, 15, kBlue);
    // The colours swap while the quad stays in place, so the same two probes serve again.
    s->setFlipX(true);
    Image flipped = frame();
    EXPECT_PIXEL(flipped, 12, 15, kBlue);
    EXPECT_PIXEL(flipped, 48, 15, kRed);
}

TEST_F(GlTest, AColourLayerFillsTheVisibleArea) {
    // The layer gets neither size nor position, so it has to find the visible area itself. The
    // probes are two opposite corners of the frame.
    scene_->addChild(make<ColorLayer>(Color4{0, 0, 255, 255}));
    Image img = frame();
    EXPECT_PIXEL(img, 0, 0, kBlue);
    EXPECT_PIXEL(img, kW - 1, kH - 1, kBlue);
}

TEST_F(GlTest, VisibleAreaFillsALargerDrawable) {
    // The same 96 x 64 design area on a drawable twice as big: each unit is 2 x 2 pixels.
    engine_->view().setWindowSize({float(kW * 2), float(kH * 2)});
    box(scene_.get(), 10, 10, 5, 5, kRed);
    Image img = frame();
    ASSERT_EQ(img.width, kW * 2);
    ASSERT_EQ(img.height, kH * 2);
    EXPECT_PIXEL(img, 20, 20, kRed);
    // Units 10 to 14 become pixels 20 to 29, which makes 29 the last red pixel and 30 the first
    // black one.
    EXPECT_PIXEL(img, 29, 29, kRed);
    EXPECT_PIXEL(img, 30, 30, kBlack);
}

struct BatchCase {
    const char* name;
    int sprites;
    int textures;      // sprites take them in turn
    bool grouped;      // all sprites of one texture next to each other
    int wantCalls;
};

class Batching : public GlTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, CountsDrawCalls) {
    const BatchCase& c = GetParam();
    std::vector<RefPtr<Texture>> textures;
    // The red value wraps past i = 12, which does no harm because this test counts calls and reads
    // no pixels.
    for (int i = 0; i < c.textures; ++i) textures.push_back(solid(4, 4, {uint8_t(i * 20), 0, 0, 255}));
    for (int i = 0; i < c.sprites; ++i) {
        // With 300 sprites and 30 textures, grouping gives sprites 0 to 9 texture 0, sprites 10 to
        // 19 texture 1 and so on. Taken in turn, neighbours never share a texture and each sprite
        // costs its own call.
        int t = c.grouped ? i * c.textures / c.sprites : i % c.textures;
        auto* s = scene_->addChild(make<Sprite>(textures[size_t(t)]));
        s->setPosition(float(i % kW), float(i % kH));
    }
    frame();
    EXPECT_EQ(engine_->renderer().lastDrawCalls(), c.wantCalls);
}

// Only neighbours in drawing order are joined, which is why Interleaved needs 300 calls for the
// same 30 textures. A 16-bit index reaches 65536 vertices, at most 16384 quads, so 20000 quads
// need two calls.
INSTANTIATE_TEST_SUITE_P(Cases, Batching,
                         ::testing::Values(BatchCase{"OneTexture", 500, 1, true, 1},
                                           BatchCase{"Grouped", 300, 30, true, 30},
                                           BatchCase{"Interleaved", 300, 30, false, 300},
                                           // 20000 quads = 80000 vertices: past one 16-bit index range.
                                           BatchCase{"PastSixteenBitIndices", 20000, 1, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlTest, BlendChangeSplitsABatch) {
    auto t = solid(4, 4, kRed);
    for (int i = 0; i < 6; ++i) {
        auto* s = scene_->addChild(make<Sprite>(t));
        // The texture is the same throughout. Sprites 0 to 2 form one run and 3 to 5 another,
        // because a draw call has a single blend state.
        if (i >= 3) s->setBlend({gl_factor::One, gl_factor::One});
    }
    frame();
    EXPECT_EQ(engine_->renderer().lastDrawCalls(), 2);
}

TEST_F(GlTest, FreesTheTexturesOfDeadPictures) {
    auto* s = box(scene_.get(), 0, 0, 8, 8, kRed);
    frame();
    // The handle is set once the picture has been drawn. It must be copied out now, because the
    // scene owns the sprite and the pointer is no longer valid after the removal below.
    GLuint handle = s->texture()->gpuHandle;
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(glIsTexture(handle));
    s->removeFromParent();  // the last holder of the texture
    // Its storage is kept a while for the next picture of its size, then goes.
    for (uint64_t i = 0; i < GlTextures::kSpareFrames + 60; ++i) engine_->step(1.0f / 60);
    EXPECT_FALSE(glIsTexture(handle));
}

TEST_F(GlTest, TheStorageOfADeadPictureServesTheNextOfItsSize) {
    auto* s = box(scene_.get(), 0, 0, 8, 8, kRed);
    frame();
    GLuint handle = s->texture()->gpuHandle;
    s->removeFromParent();
    // This frame lets the renderer notice the dead texture and set its storage aside before new
    // pictures ask for some.
    frame();
    // The 9 x 8 box is added first, so it would take the spare storage if sizes were not compared.
    auto* other = box(scene_.get(), 20, 0, 9, 8, kRed);
    auto* same = box(scene_.get(), 0, 0, 8, 8, {0, 200, 0, 255});
    Image img = frame();
    EXPECT_EQ(same->texture()->gpuHandle, handle);
    EXPECT_NE(other->texture()->gpuHandle, handle);
    // Reused storage must carry the new pixels and not the red left from the dead picture.
    EXPECT_PIXEL(img, 4, 4, (Color4{0, 200, 0, 255}));
}

TEST_F(GlTest, SpareStorageIsKeptUpToItsBytesOldestGoingFirst) {
    const int side = 1024;  // 4 MB each
    // How many 1024 x 1024 pictures of four bytes a pixel fit in the spare bytes. Two more than
    // that are made, so exactly two must go.
    const size_t kept = GlTextures::kSpareBytes / (size_t(side) * side * 4);
    std::vector<Sprite*> boxes;
    for (size_t i = 0; i < kept + 2; ++i) boxes.push_back(box(scene_.get(), 0, 0, side, side, kRed));
    frame();
    std::vector<GLuint> handles;
    for (Sprite* s : boxes) {
        handles.push_back(s->texture()->gpuHandle);
        s->removeFromParent();  // in this order: the first dies first
        // One step for each removal gives the textures different times of death, so there is an
        // oldest. The kept + 2 steps have to stay below GlTextures::kSpareFrames, or age would
        // free storage too.
        engine_->step(1.0f / 60);
    }
    // Handles 0 and 1 died first and are gone; the others still exist as spares.
    for (size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(bool(glIsTexture(handles[i])), i >= 2) << i;
}

TEST_F(GlTest, ChangedPixelsAreUploadedAgain) {
    auto* s = box(scene_.get(), 0, 0, 8, 8, kRed);
    EXPECT_PIXEL(frame(), 4, 4, kRed);
    Image blue = solid(8, 8, kBlue)->pixels();
    // The texture object stays the same and is already on the GPU, so the renderer has to notice
    // the new pixels and not rely on the handle being set.
    s->texture()->setPixels(blue);
    EXPECT_PIXEL(frame(), 4, 4, kBlue);
}

TEST_F(GlTest, AMissingPictureDrawsNothing) {
    box(scene_.get(), 0, 0, kW, kH, kWhite);
    // A name that cannot be loaded still gives a usable sprite, which can be placed and drawn
    // without covering the white behind it.
    auto* s = scene_->addChild(make<Sprite>("no-such-picture.png"));
    s->setPosition(20, 20);
    Image img = frame();
    EXPECT_PIXEL(img, 20, 20, kWhite);
}

}  // namespace
}  // namespace rt
