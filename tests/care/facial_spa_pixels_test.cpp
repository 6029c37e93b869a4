// The facial spa's pixels on the GL renderer (EGL surfaceless): a mask stroke
// erases the face's snapshot only along the finger's own way, and the water
// drops show over the face on the dryer's page until they are dried.
#include <algorithm>
#include <cmath>

#include "desktop/renderer_factory.h"
#include "engine/render/image_io.h"
#include "tests/care/facial_spa_fixture.h"
#include "tests/support/skip.h"

namespace {

using namespace facial_spa_testing;

// RGBA of pixel (x, y), counted from the bottom-left; (0, 0, 0, 0) outside.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};
Rgba pixel(const engine::Image& img, float fx, float fy) {
    int x = int(fx), y = int(fy);
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {};
    size_t i = (size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

class PixelsTest : public FacialSpaTest {
protected:
    void SetUp() override {
        FacialSpaTest::SetUp();
        std::string error;
        if (!host::makeRenderer({"gl", {64, 64}, {}}, error)) MARIGOLD_SKIP("no GL renderer: " + error);
    }
};

TEST_F(PixelsTest, AMaskStrokeStampsFromWhereTheFingerLands) {
    open(0, {640, 1136}, "gl");
    const engine::Image before = spa->canvas->readPixels();
    ASSERT_FALSE(before.empty());

    // Down on the bowl, one long move up onto the face.
    const Vec2 down = at(spa->heldTools[1]), finger = onScreen({324, 700});
    press(down);
    moveTo(finger);
    const engine::Image after = spa->canvas->readPixels();

    // The stamps sit 15 above the finger; the canvas is laid out in play-layer units.
    const Vec2 lift{0, 15};
    const Vec2 from = spa->playLayer->toNodeSpace(down) + lift, to = spa->playLayer->toNodeSpace(finger) + lift;
    int erased = 0, kept = 0;
    for (float t = 0.05f; t < 0.95f; t += 0.01f) {
        Vec2 p = from + (to - from) * t;
        if (pixel(before, p.x, p.y).a == 0) continue;
        EXPECT_EQ(pixel(after, p.x, p.y).a, 0) << "at (" << p.x << ", " << p.y << ")";
        ++erased;
        // No stripe comes in from the layer's origin.
        Vec2 q = lift + (to - lift) * t;
        if (distanceToSegment(q, from, to) < 25 || pixel(before, q.x, q.y).a == 0) continue;
        EXPECT_EQ(pixel(after, q.x, q.y).a, pixel(before, q.x, q.y).a) << "at (" << q.x << ", " << q.y << ")";
        ++kept;
    }
    EXPECT_GT(erased, 20);
    EXPECT_GT(kept, 20);
}

TEST_F(PixelsTest, TheDropsShowOnTheDryersPageUntilTheyAreDried) {
    open(1, {640, 1136}, "gl");
    auto bytes = game->engine().files().read("Water_Drops.png");
    ASSERT_TRUE(bytes.has_value());
    const engine::Image drops = engine::decodeImage(*bytes);
    ASSERT_FALSE(drops.empty());

    // Where the drops picture is solid blue, in the view.
    std::vector<Vec2> blue;
    const engine::Rect box = spa->waterDrops->worldBoundingBox();
    for (int y = 0; y < drops.height; y += 2)
        for (int x = 0; x < drops.width; x += 2) {
            Rgba c = pixel(drops, float(x), float(y));
            if (c.a == 255 && c.b > c.r + 60)
                blue.push_back({box.minX() + (float(x) + 0.5f) * box.size.width / float(drops.width),
                                box.minY() + (float(y) + 0.5f) * box.size.height / float(drops.height)});
        }
    ASSERT_GT(blue.size(), 50u);

    auto blueShown = [&] {
        game->frames(1);
        const engine::Image frame = game->engine().renderer().readFrame();
        size_t n = 0;
        for (Vec2 p : blue) {
            Rgba c = pixel(frame, p.x, p.y);
            n += c.b > c.r + 40;
        }
        return double(n) / double(blue.size());
    };
    // Most of them: the front hair and the brows lie over a few.
    EXPECT_GT(blueShown(), 0.5);
    ASSERT_TRUE(dryFace(d(), 4));
    EXPECT_LT(blueShown(), 0.05);
}

}  // namespace
