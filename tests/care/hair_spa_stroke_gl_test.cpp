// The hair spa's erase canvas on GL: a stroke erases only the way the finger
// went, from where it came down.
#include <algorithm>

#include "tests/care/hair_spa_fixture.h"

#include "desktop/renderer_factory.h"
#include "tests/support/skip.h"

namespace care {
namespace {

float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return p.distance(a + ab * t);
}

// Alpha of canvas pixel (x, y), counted from the bottom-left as play points are.
uint8_t alphaAt(const engine::Image& img, int x, int y) {
    return img.rgba[(size_t(img.height - 1 - y) * img.width + x) * 4 + 3];
}

class HairSpaCanvas : public HairSpaTest {
protected:
    void SetUp() override {
        HairSpaTest::SetUp();
        std::string error;
        if (!host::makeRenderer({"gl", {64, 64}, {}}, error)) MARIGOLD_SKIP("no GL renderer: " + error);
    }
};

TEST_F(HairSpaCanvas, TheFirstMoveErasesFromWhereTheFingerCameDownOnly) {
    HairSpaScreen* s = open("gl");
    finishTools(3);
    take(4);
    const engine::Vec2 down = s->playLayer->toNodeSpace(iconCentre(4));
    const engine::Vec2 to{500, 700};  // over the hair on the right, far from the panel
    engine::Image before = s->canvas->readPixels();
    move(s->playLayer->toWorldSpace(to));
    engine::Image after = s->canvas->readPixels();

    // The brush is the dot scaled by 3: 39 units either side of the way at most.
    constexpr float kBrushReach = 42;
    int erasedOnTheWay = 0, erasedElsewhere = 0;
    for (int y = 0; y < after.height; y += 2)
        for (int x = 0; x < after.width; x += 2) {
            if (alphaAt(before, x, y) < 200 || alphaAt(after, x, y) > 20) continue;
            bool onTheWay = distanceToSegment({float(x), float(y)}, down, to) <= kBrushReach;
            (onTheWay ? erasedOnTheWay : erasedElsewhere)++;
        }
    EXPECT_GT(erasedOnTheWay, 500) << "the stroke erased the way from the icon to the hair";
    EXPECT_EQ(erasedElsewhere, 0) << "nothing erased off the finger's way, nor near the play layer's corner";
}

}  // namespace
}  // namespace care
