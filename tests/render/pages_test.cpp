// Small pictures loaded from files are packed into shared pages: they draw the
// same pixels as textures of their own, in one draw call where their own
// textures need one each. Once on the GPU their decoded pixels go, and come
// back from the file when asked for; a texture nobody draws for a while goes
// and comes back when drawn again.
#include <cmath>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/render/gl_textures.h"
#include "engine/render/image_io.h"
#include "tests/engine/temp_files.h"
#include "tests/render/gl_fixture.h"

namespace rt {
namespace {

// A picture whose every edge pixel differs from its neighbours and from other
// pictures' (seed), with a half-transparent band, so that any bleeding shows.
Image pattern(int w, int h, int seed) {
    Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto r = uint8_t(30 + x * 200 / w), g = uint8_t(30 + y * 200 / h), b = uint8_t((x + y + seed) % 2 ? 250 : 20);
            uint8_t a = x == w / 2 ? 128 : 255;
            img.rgba.insert(img.rgba.end(), {uint8_t(r ^ (seed * 37)), g, b, a});
        }
    return img;
}

struct Placement {
    int picture;
    float x, y, scaleX, scaleY, rotation;
    bool flipX;
};

// Magnified, shrunk, turned and mirrored: filtering reaches every edge.
const Placement kPlacements[] = {
    {0, 12, 12, 2.5f, 2.5f, 0, false}, {1, 40, 14, 0.6f, 0.7f, 0, false}, {2, 62, 18, 1.7f, 1.2f, 30, false},
    {3, 84, 16, 1, 1, 0, true},        {0, 20, 44, 1.3f, 0.8f, -60, true}, {1, 50, 46, 3.1f, 2.2f, 0, false},
    {2, 80, 48, 0.5f, 0.5f, 90, false}, {3, 66, 40, 1.9f, 1.9f, 45, false},
};

class Pages : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        const int sizes[4][2] = {{9, 7}, {13, 5}, {6, 11}, {10, 10}};
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(savePng((dir_ / name(i)).string(), pattern(sizes[i][0], sizes[i][1], i)));
    }
    static std::string name(int i) { return "picture" + std::to_string(i) + ".png"; }

    // Draws every placement with pictures from the cache; the frame's pixels.
    Image drawAll(bool packing) {
        engine_->textures().clear();
        engine_->textures().setPacking(packing);
        scene_->removeAllChildren();
        for (const Placement& p : kPlacements) {
            auto* s = scene_->addChild(make<Sprite>(name(p.picture)));
            s->setPosition(p.x, p.y);
            s->setScale(p.scaleX, p.scaleY);
            s->setRotation(p.rotation);
            s->setFlipX(p.flipX);
        }
        return frame();
    }
};

TEST_F(Pages, PackedPicturesDrawTheSamePixelsInOneCall) {
    Image alone = drawAll(false);
    EXPECT_EQ(engine_->renderer().lastDrawCalls(), int(std::size(kPlacements)));
    Image packed = drawAll(true);
    EXPECT_EQ(engine_->renderer().lastDrawCalls(), 1);
    auto* first = static_cast<Sprite*>(scene_->children().front().get());
    ASSERT_NE(first->texture()->page(), nullptr);

    ASSERT_EQ(packed.rgba.size(), alone.rgba.size());
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!near(at(packed, x, y), at(alone, x, y))) {
                if (++differing <= 5) ADD_FAILURE() << "(" << x << "," << y << ") packed " << str(at(packed, x, y))
                                                    << " alone " << str(at(alone, x, y));
            }
    EXPECT_EQ(differing, 0);
}

TEST_F(Pages, PicturesTooLargeForAPageStandAlone) {
    int side = TextureCache::kPackedSide + 1;
    ASSERT_TRUE(savePng((dir_ / "large.png").string(), pattern(side, 4, 1)));
    EXPECT_EQ(engine_->textures().get("large.png")->page(), nullptr);
    EXPECT_NE(engine_->textures().get(name(0))->page(), nullptr);
}

TEST_F(Pages, UploadedPicturesLetTheirPixelsGoAndReadThemAgain) {
    drawAll(true);
    Texture* packed = static_cast<Sprite*>(scene_->children().front().get())->texture();
    auto own = solid(4, 4, {10, 20, 30, 255});
    scene_->addChild(make<Sprite>(own))->setPosition(30, 30);
    frame();
    EXPECT_FALSE(packed->hasPixels());
    // A picture with no file behind it keeps its pixels.
    EXPECT_TRUE(own->hasPixels());
    Image again = packed->pixels();
    Image want = pattern(9, 7, 0);
    premultiply(want);
    EXPECT_EQ(again.rgba, want.rgba);
}

TEST_F(Pages, ReadingTheFrameWaitsForPicturesStillDecoding) {
    // Far more than a frame waits for: the renderer may show the last whole
    // frame meanwhile, but a read gets the frame asked for.
    constexpr int kSide = 1200;
    ASSERT_TRUE(savePng((dir_ / "big.png").string(), testing_files::solidImage(kSide, kSide, 0, 200, 0)));
    auto* s = scene_->addChild(make<Sprite>("big.png"));
    s->setPosition(kW / 2.0f, kH / 2.0f);
    EXPECT_PIXEL(frame(), kW / 2, kH / 2, (Color4{0, 200, 0, 255}));
}

TEST_F(Pages, PicturesNobodyDrawsForAWhileLetTheirTexturesGoAndComeBack) {
    const int side = TextureCache::kPackedSide + 40;  // a texture of its own
    ASSERT_TRUE(savePng((dir_ / "wide.png").string(), testing_files::solidImage(side, 8, 200, 40, 90)));
    auto* fromFile = scene_->addChild(make<Sprite>("wide.png"));
    fromFile->setPosition(kW / 2.0f, kH / 2.0f);
    auto* kept = box(scene_.get(), 0, 0, 4, 4, {10, 220, 30, 255});
    EXPECT_PIXEL(frame(), kW / 2, kH / 2, (Color4{200, 40, 90, 255}));
    GLuint fileHandle = fromFile->texture()->gpuHandle, keptHandle = kept->texture()->gpuHandle;
    ASSERT_TRUE(glIsTexture(fileHandle));

    fromFile->setVisible(false);
    kept->setVisible(false);
    // Its storage stays a while as a spare for a picture of its size, then goes too.
    for (uint64_t i = 0; i < GlTextures::kIdleFrames + GlTextures::kSpareFrames + 60; ++i) engine_->step(1.0f / 60);
    EXPECT_FALSE(glIsTexture(fileHandle));
    EXPECT_EQ(fromFile->texture()->gpuHandle, 0u);
    // Pixels with no file behind them keep their texture.
    EXPECT_TRUE(glIsTexture(keptHandle));

    fromFile->setVisible(true);
    kept->setVisible(true);
    Image img = frame();
    EXPECT_PIXEL(img, kW / 2, kH / 2, (Color4{200, 40, 90, 255}));
    EXPECT_PIXEL(img, 1, 1, (Color4{10, 220, 30, 255}));
}

// A picture clear around its middle: drawn from its file, only its shown part
// is covered, with the same pixels as the whole picture drawn from pixels given directly.
TEST_F(Pages, ClearMarginsAreLeftOutWithTheSamePixels) {
    Image img;
    img.width = 40;
    img.height = 30;
    img.rgba.assign(size_t(40) * 30 * 4, 0);
    for (int y = 8; y < 20; ++y)
        for (int x = 10; x < 25; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * 40 + x) * 4];
            p[0] = uint8_t(x * 9);
            p[1] = uint8_t(y * 11);
            p[2] = 90;
            p[3] = x == 10 || y == 19 ? 100 : 255;
        }
    ASSERT_TRUE(savePng((dir_ / "margins.png").string(), img));
    Image given = img;
    premultiply(given);
    auto direct = make<Texture>("given", 40, 30);
    direct->setPixels(given);

    struct Look {
        float scale, rotation;
        bool flipX, flipY;
        Rect region;  // empty: the whole picture
    };
    const Look looks[] = {{1, 0, false, false, {}}, {2.2f, 0, true, false, {}}, {0.6f, 35, false, true, {}},
                          {1.7f, -20, true, true, {}}, {2, 0, false, false, {6, 4, 20, 14}}};
    for (const Look& l : looks) {
        Image frames[2];
        for (int k = 0; k < 2; ++k) {
            scene_->removeAllChildren();
            RefPtr<Texture> t = k == 0 ? engine_->textures().get("margins.png") : direct;
            auto* s = scene_->addChild(l.region.size.width > 0 ? make<Sprite>(t, l.region) : make<Sprite>(t));
            s->setPosition(kW / 2.0f, kH / 2.0f);
            s->setScale(l.scale);
            s->setRotation(l.rotation);
            s->setFlipX(l.flipX);
            s->setFlipY(l.flipY);
            frames[k] = frame();
            if (k == 0 && l.rotation == 0) {
                // The quad covers the shown part and a pixel around it, not the whole picture.
                DrawList list = engine_->buildDrawList();
                ASSERT_EQ(list.size(), 1u);
                const auto& v = list[0].verts;
                float drawn = std::fabs((v[1].x - v[0].x) * (v[3].y - v[0].y));
                Size box = s->boundingBox().size;
                EXPECT_LT(drawn, box.width * box.height * 0.7f);
            }
        }
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!near(at(frames[0], x, y), at(frames[1], x, y))) ++differing;
        EXPECT_EQ(differing, 0) << "scale " << l.scale << " rotation " << l.rotation;
    }
}

// A dimming veil the size of the screen is one colour throughout: the GPU gets
// one pixel of it, and it draws the same pixels as the whole picture would.
TEST_F(Pages, APictureOfOneColourGoesToTheGpuAsOnePixel) {
    const int w = TextureCache::kPackedSide + 30, h = 40;  // a texture of its own
    ASSERT_TRUE(savePng((dir_ / "veil.png").string(), testing_files::solidImage(w, h, 0, 0, 0, 165)));
    struct Look {
        float scale, rotation;
        Rect region;  // empty: the whole picture
    };
    const Look looks[] = {{0.2f, 0, {}}, {0.35f, 30, {}}, {1.5f, 0, {100, 5, 40, 20}}};
    box(scene_.get(), 0, 0, kW, kH, {200, 120, 40, 255});
    frame();
    for (const Look& l : looks) {
        Image frames[2];
        for (int k = 0; k < 2; ++k) {
            RefPtr<Texture> t = k == 0 ? engine_->textures().get("veil.png") : solid(w, h, {0, 0, 0, 165});
            auto* s = scene_->addChild(l.region.size.width > 0 ? make<Sprite>(t, l.region) : make<Sprite>(t));
            s->setPosition(kW / 2.0f, kH / 2.0f);
            s->setScale(l.scale);
            s->setRotation(l.rotation);
            uint64_t before = engine_->renderer().counters().uploadBytes;
            frames[k] = frame();
            if (k == 0 && &l == looks) {
                EXPECT_EQ(engine_->renderer().counters().uploadBytes - before, 4u);
            }
            s->removeFromParent();
        }
        EXPECT_PIXEL(frames[0], kW / 2, kH / 2, (Color4{71, 42, 14, 255}));
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!near(at(frames[0], x, y), at(frames[1], x, y))) ++differing;
        EXPECT_EQ(differing, 0) << "scale " << l.scale << " rotation " << l.rotation;
    }
}

}  // namespace
}  // namespace rt
