// Node transforms, bounding boxes and point conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"

using namespace engine;

namespace {

// Checks how nodes map points and boxes to their parent and to the world, with y pointing up and
// positive rotation turning clockwise. A table of worked cases goes through one routine that
// compares the box, one point forwards and the same point back. The other tests take what the
// table leaves out: exact results at quarter turns, conversions through several levels, nodes
// without area, and the edges of rectangles.
void expectNear(Rect got, Rect want, const char* what) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3) << what;
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3) << what;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << what;
}

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

struct TransformCase {
    const char* what;
    // When true, position is where the unscaled, unturned box has its lower left corner, and the
    // anchor is just the pivot for scale and rotation. When false, position is where the anchor
    // point lands.
    bool corner;  // positioned like a layer
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect box;               // in the parent
    Vec2 local, inParent;   // one point taken through node-to-parent
};

// Half the diagonal of a 100 square, about 70.71: how far its corners reach from the centre after
// a 45 degree turn.
const float h45 = 50 * std::sqrt(2.0f);

// To work a row out, take the point relative to the anchor, scale it, turn it, then add the
// position. For "90 turns clockwise", (100, 25) is (50, 0) from the centre, turns to (0, -50) and
// lands at (100, 50).
const TransformCase kCases[] = {
    {"plain node", false, {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}, {100, 50}, {110, 70}},
    {"centre anchor", false, {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 75, 100, 50}, {50, 25}, {100, 100}},
    {"scale about the anchor", false, {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, {0, 50, 200, 100}, {0, 0}, {0, 50}},
    {"negative scale mirrors", false, {100, 100}, {0.5f, 0.5f}, {100, 50}, -1, 1, 0, {50, 75, 100, 50}, {0, 0}, {150, 75}},
    {"corner anchor scale", false, {0, 0}, {1, 1}, {10, 10}, 3, 1, 0, {-30, -10, 30, 10}, {0, 0}, {-30, -10}},
    {"90 turns clockwise", false, {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, {75, 50, 50, 100}, {100, 25}, {100, 50}},
    {"90 about the origin", false, {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {0, -100, 50, 100}, {100, 0}, {0, -100}},
    {"-90 turns anticlockwise", false, {0, 0}, {0, 0}, {100, 50}, 1, 1, -90, {-50, 0, 50, 100}, {100, 0}, {0, 100}},
    {"180", false, {0, 0}, {0.5f, 0.5f}, {100, 50}, 1, 1, 180, {-50, -25, 100, 50}, {100, 50}, {-50, -25}},
    {"45 square", false, {0, 0}, {0.5f, 0.5f}, {100, 100}, 1, 1, 45, {-h45, -h45, 2 * h45, 2 * h45}, {100, 50}, {h45 / 2, -h45 / 2}},
    // Scale acts before rotation: (10, 0) scaled by 2 then turned 30 degrees.
    {"scale then rotate", false, {0, 0}, {0, 0}, {10, 10}, 2, 1, 30, {0, -10, 22.3205f, 18.6603f}, {10, 0}, {17.3205f, -10}},
    {"layer at origin", true, {0, 0}, {0.5f, 0.5f}, {640, 1136}, 1, 1, 0, {0, 0, 640, 1136}, {0, 0}, {0, 0}},
    {"layer position is its corner", true, {20, 30}, {0.5f, 0.5f}, {640, 1136}, 1, 1, 0, {20, 30, 640, 1136}, {0, 0}, {20, 30}},
    {"layer scales about its centre", true, {0, 0}, {0.5f, 0.5f}, {640, 1136}, 0.5f, 0.5f, 0, {160, 284, 320, 568}, {0, 0}, {160, 284}},
    {"layer at scale 0 vanishes into the centre", true, {0, 0}, {0.5f, 0.5f}, {640, 1136}, 0, 0, 0, {320, 568, 0, 0}, {640, 1136}, {320, 568}},
    {"layer turns about its centre", true, {0, 0}, {0.5f, 0.5f}, {640, 1136}, 1, 1, 180, {0, 0, 640, 1136}, {0, 0}, {640, 1136}},
};

}  // namespace

TEST(Transform, CasesGiveBoxAndPoint) {
    for (const auto& c : kCases) {
        auto n = make<Node>();
        n->setPositionIsCorner(c.corner);
        n->setPosition(c.position);
        n->setAnchor(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->boundingBox(), c.box, c.what);
        expectNear(n->nodeToParent().apply(c.local), c.inParent, c.what);
        // Back the other way: the parent point converts to the local one (scale 0 has none).
        if (c.scaleX != 0 && c.scaleY != 0)
            expectNear(n->nodeToParent().inverse().apply(c.inParent), c.local, c.what);
    }
}

TEST(Transform, QuarterTurnsAreExact) {
    auto n = make<Node>();
    n->setContentSize({30, 10});
    n->setAnchor({0.5f, 0.5f});
    n->setPosition(100, 100);
    // Compared without tolerance, so the sine and cosine of these angles must come out as whole
    // numbers; a float cosine of 90 degrees taken through radians is slightly off zero. All four
    // angles swap the sides of the 30 x 10 box around (100, 100), giving 95 to 105 across and 85
    // to 115 up.
    for (float deg : {90.0f, 270.0f, -90.0f, 450.0f}) {
        n->setRotation(deg);
        EXPECT_EQ(n->boundingBox(), (Rect{95, 85, 10, 30})) << deg;
    }
    n->setRotation(180);
    EXPECT_EQ(n->boundingBox(), (Rect{85, 95, 30, 10}));
}

TEST(Transform, NestedConversionsBothWays) {
    auto root = make<Node>();
    auto* layer = root->addChild(make<Layer>());
    layer->setPosition(100, 0);
    layer->setScale(2);
    auto* child = layer->addChild(make<Node>());
    child->setContentSize({40, 20});
    child->setAnchor({0.5f, 0.5f});
    child->setPosition(320, 568);  // the layer's centre, which its scale keeps in place
    child->setRotation(90);

    // The child's centre sits where the layer's centre is: (100 + 320, 568).
    expectNear(child->toWorldSpace({20, 10}), {420, 568}, "centre to world");
    expectNear(child->toNodeSpace({420, 568}), {20, 10}, "world to centre");
    // The child's local right edge points down after the turn, twice as long in the world.
    expectNear(child->toWorldSpace({40, 10}), {420, 528}, "edge to world");
    expectNear(layer->toNodeSpace({420, 568}), {320, 568}, "touch converted to the layer");
    // The turn makes the 40 x 20 child 20 x 40 and the layer's scale doubles that to 40 x 80,
    // centred on (420, 568).
    expectNear(child->worldBoundingBox(), {400, 528, 40, 80}, "world box");
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, -7}, Vec2{640, 1136}})
        expectNear(child->toNodeSpace(child->toWorldSpace(p)), p, "round trip");
}

TEST(Transform, CollapsedNodeHasNoHits) {
    auto n = make<Node>();
    n->setContentSize({100, 100});
    // A scale of 0 has no inverse, yet toNodeSpace must still return something. It may not be (0,
    // 0), since a rectangle's own corner counts as inside and the vanished node would be hit.
    n->setScale(0);
    Rect content{0, 0, 100, 100};
    for (Vec2 p : {Vec2{0, 0}, Vec2{50, 50}, Vec2{-1, 3}})
        EXPECT_FALSE(content.contains(n->toNodeSpace(p)));
    n->setScale(0, 1);  // flat in one direction only: still no area
    EXPECT_FALSE(content.contains(n->toNodeSpace({0, 0})));
}

TEST(Rect, EdgesCountAsInsideAndTouchingBoxesMeet) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.contains({0, 0}));
    EXPECT_TRUE(r.contains({10, 10}));
    EXPECT_FALSE(r.contains({10.01f, 5}));
    // The two share a single point, the corner (10, 10), and that is enough.
    EXPECT_TRUE(r.intersects({10, 10, 5, 5}));
    EXPECT_FALSE(r.intersects({10.5f, 0, 5, 5}));
    EXPECT_TRUE(r.intersects({2, 2, 1, 1}));  // inside counts as meeting
}
