// What cannot be seen is not in the draw list: subtrees scaled to nothing,
// quads wholly outside the screen or a canvas, items scrolled out of a
// clipping list's view.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"
#include "engine/render/render_canvas.h"
#include "engine/scene/layer.h"
#include "engine/ui/image_widget.h"
#include "engine/ui/scroll_list.h"

using namespace engine;

namespace {

EngineConfig quiet() {
    EngineConfig c;
    c.storeFile = "";
    return c;
}

RefPtr<Texture> picture(int w, int h) { return make<Texture>("picture", w, h); }

bool drawn(const DrawList& list, const Node* n) {
    for (auto& c : list)
        if (c.node == n && c.kind == DrawCommand::Kind::Triangles) return true;
    return false;
}

struct Culling : ::testing::Test {
    Engine e{quiet(), nullptr, nullptr, nullptr};
    RefPtr<Scene> scene = make<Scene>();
    void SetUp() override {
        e.scenes().runFirst(scene);
        e.step(1.0f / 60);
    }
    // A 20 x 20 sprite with its bottom-left corner at (x, y).
    Sprite* sprite(Node* parent, float x, float y) {
        auto* s = parent->addChild(make<Sprite>(picture(20, 20)));
        s->setAnchor({0, 0});
        s->setPosition(x, y);
        return s;
    }
};

}  // namespace

TEST_F(Culling, ASubtreeScaledToNothingOnEitherAxisIsLeftOut) {
    struct Case {
        float sx, sy;
        bool shows;
    };
    const Case cases[] = {{0, 1, false}, {1, 0, false}, {0, 0, false}, {0.001f, 1, true}, {1, -1, true}};
    for (const Case& c : cases) {
        auto* holder = scene->addChild(make<Node>());
        holder->setPosition(300, 500);
        Sprite* child = sprite(holder, 0, 0);
        holder->setScale(c.sx, c.sy);
        DrawList list = e.buildDrawList();
        EXPECT_EQ(drawn(list, child), c.shows) << c.sx << " x " << c.sy;
        // Grown back, it shows again.
        holder->setScale(1);
        EXPECT_TRUE(drawn(e.buildDrawList(), child));
        holder->removeFromParent();
    }
}

TEST_F(Culling, QuadsWhollyOutsideTheScreenAreLeftOut) {
    Size v = e.view().visibleSize();
    struct Case {
        float x, y;
        bool shows;
    };
    // A 20 x 20 sprite just outside each edge, and touching each edge from outside.
    const Case cases[] = {{-21, 100, false}, {-20, 100, true},          {v.width + 1, 100, false},
                          {v.width, 100, true}, {100, -21, false},      {100, -20, true},
                          {100, v.height + 1, false}, {100, v.height, true}};
    for (const Case& c : cases) {
        Sprite* s = sprite(scene.get(), c.x, c.y);
        EXPECT_EQ(drawn(e.buildDrawList(), s), c.shows) << c.x << ", " << c.y;
        s->removeFromParent();
    }
    // Turned about its corner, a sprite outside the left edge reaches back in.
    Sprite* turned = sprite(scene.get(), -5, 100);
    turned->setAnchor({1, 0});
    EXPECT_FALSE(drawn(e.buildDrawList(), turned));
    turned->setRotation(180);
    EXPECT_TRUE(drawn(e.buildDrawList(), turned));
}

TEST_F(Culling, ItemsScrolledOutOfAClippingListAreLeftOut) {
    auto* list = scene->addChild(make<ScrollList>(ListDirection::Horizontal));
    list->setContentSize({200, 100});
    list->setPosition(100, 100);
    list->setClippingEnabled(true);
    ImageWidget* items[4];
    for (auto*& item : items) item = list->addItem(make<ImageWidget>(picture(90, 60)));
    // Items span 0..90, 90..180, 180..270 and 270..360 of a 200 wide view.
    DrawList l = e.buildDrawList();
    EXPECT_TRUE(drawn(l, items[0]));
    EXPECT_TRUE(drawn(l, items[2]));  // partly inside
    EXPECT_FALSE(drawn(l, items[3]));
    list->jumpToEnd();  // the view now shows 160..360
    l = e.buildDrawList();
    EXPECT_FALSE(drawn(l, items[0]));
    EXPECT_TRUE(drawn(l, items[1]));
    EXPECT_TRUE(drawn(l, items[3]));
    // Unclipped, everything on screen draws.
    list->setClippingEnabled(false);
    l = e.buildDrawList();
    for (auto* item : items) EXPECT_TRUE(drawn(l, item));
}

TEST_F(Culling, StampsOutsideACanvasDrawNothing) {
    auto canvas = make<RenderCanvas>(64, 64);
    auto stamp = make<Sprite>(picture(8, 8));
    stamp->setPosition(70, 30);  // spans 66..74: beside the canvas
    canvas->drawNode(stamp.get());
    EXPECT_EQ(canvas->lastDrawCalls(), 0);
    stamp->setPosition(66, 30);  // 62..70: its left edge is inside
    canvas->drawNode(stamp.get());
    EXPECT_EQ(canvas->lastDrawCalls(), 1);
}
