// The applicator's stroke on the GL renderer: the first move after the finger
// lands erases only along the way the finger went, nothing in from the play
// layer's corner.
#include <cmath>

#include "desktop/renderer_factory.h"
#include "henna_fixture.h"
#include "tests/support/skip.h"

using namespace engine;

namespace henna {
namespace {

int alphaAt(const Image& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return -1;
    return img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4 + 3];
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

TEST(HennaStroke, TheFirstMoveErasesOnlyAlongTheFingersWay) {
    std::string error;
    if (!host::makeRenderer({"gl", {64, 64}, {}}, error)) MARIGOLD_SKIP("no GL renderer: " + error);
    game_testing::resetGameGlobals();
    HennaGame game(kPhone, "gl");
    HMahendiScreen* s = game.openApplication(kHands, 3);
    ASSERT_NE(s, nullptr);
    Image before = s->eraseCanvas->readPixels();
    // The faint copy covers the left palm, where a stroke in from the corner would cross it.
    const Vec2 to{300, 500};
    const Vec2 acrossThePalm{210, 480};
    ASSERT_GT(alphaAt(before, int(acrossThePalm.x), int(acrossThePalm.y)), 0);

    ASSERT_TRUE(game.pick(1));
    Vec2 landed = s->playLayer->toNodeSpace(s->heldImages[1]->parent()->toWorldSpace(s->heldImages[1]->position()));
    game.move(s->playLayer->toWorldSpace(to));
    Image after = s->eraseCanvas->readPixels();

    // The dot is 78 units wide: nothing changes farther from the stamped way than its corner reaches.
    const Vec2 above{0, 130};
    const float reach = 39 * std::sqrt(2.0f) + 1;
    int erased = 0, stray = 0;
    for (int y = 0; y < after.height; y += 2) {
        for (int x = 0; x < after.width; x += 2) {
            if (alphaAt(after, x, y) == alphaAt(before, x, y)) continue;
            ++erased;
            if (distanceToSegment({float(x), float(y)}, landed + above, to + above) > reach) ++stray;
        }
    }
    EXPECT_GT(erased, 0) << "the stroke erased the faint copy along its way";
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(alphaAt(after, int(acrossThePalm.x), int(acrossThePalm.y)),
              alphaAt(before, int(acrossThePalm.x), int(acrossThePalm.y)));
}

}  // namespace
}  // namespace henna
