// The node tree, sprites and layers.
#include <gtest/gtest.h>

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "temp_files.h"

using namespace engine;
using testing_files::TempDir;

namespace {

// No store file, so tests leave nothing behind.
EngineConfig memoryOnly() {
    EngineConfig cfg;
    cfg.storeFile = "";
    return cfg;
}

// Counts its own destruction, to see who owns whom.
struct Counted : Node {
    // The counter belongs to the test and must outlive the node, which writes to it when
    // destroyed.
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

// Draws a node by itself, with no outer transform and full opacity, so the vertices depend only on
// the node and what is below it.
DrawList drawOf(Node* n) {
    DrawPass pass;
    n->visit(pass, Affine::identity(), 255);
    return pass.finish();
}

// An engine whose pictures come from a temporary folder.
struct WithPictures : ::testing::Test {
    // Declared before the engine, so the engine is destroyed first and the folder object outlives
    // it.
    TempDir dir;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        EngineConfig cfg;
        cfg.assetDirs = {dir.dir()};
        cfg.writableDir = dir.file("data");
        cfg.storeFile = "";
        engine = std::make_unique<Engine>(cfg, nullptr, nullptr, nullptr);
        // The files are written after the engine is made; a picture is looked up when a sprite
        // asks for it.
        dir.write("pic.png", testing_files::solidPng(40, 30));
        // The 8-byte PNG signature and 20 bytes of text make up the 28: the file starts like a PNG
        // but cannot be decoded.
        dir.write("broken.png", std::string("\x89PNG\r\n\x1a\nnot really a picture", 28));
    }
};

}  // namespace

TEST(NodeTree, ParentOwnsChildrenAndScreensKeepPlainPointers) {
    int deaths = 0;
    auto root = make<Node>();
    // The second argument is the local z and the third the tag; a child added without a tag has
    // -1.
    auto* a = root->addChild(make<Counted>(&deaths), 0, 7);
    auto* b = root->addChild(make<Counted>(&deaths));
    b->setName("b");
    EXPECT_EQ(a->parent(), root.get());
    EXPECT_EQ(root->childByTag(7), a);
    EXPECT_EQ(root->childByName("b"), b);
    EXPECT_EQ(root->childByTag(99), nullptr);
    EXPECT_EQ(b->tag(), -1);

    a->removeFromParent();
    EXPECT_EQ(deaths, 1);  // nobody else held it
    {
        // With a second owner, removal only clears the parent. The node dies when keep leaves this
        // block.
        RefPtr<Node> keep(b);
        root->removeChild(b);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(b->parent(), nullptr);
    }
    EXPECT_EQ(deaths, 2);
    root->addChild(make<Counted>(&deaths));
    // The root still owns the child added just above, so letting go of the root destroys that
    // child too.
    root = nullptr;
    EXPECT_EQ(deaths, 3);
}

TEST(NodeTree, MovingAChildToAnotherParent) {
    auto p1 = make<Node>(), p2 = make<Node>();
    auto* c = p1->addChild(make<Node>());
    // The child is not taken out of p1 first: addChild does that itself, so a node never sits
    // under two parents.
    p2->addChild(RefPtr<Node>(c));
    EXPECT_TRUE(p1->children().empty());
    ASSERT_EQ(p2->children().size(), 1u);
    EXPECT_EQ(c->parent(), p2.get());
}

TEST(NodeTree, RefusesToMakeALoop) {
    auto root = make<Node>();
    auto* child = root->addChild(make<Node>());
    auto* grandchild = child->addChild(make<Node>());
    // A node may become a child neither of its own descendant nor of itself. A refused call leaves
    // the tree as it was, so child keeps its single grandchild.
    grandchild->addChild(RefPtr<Node>(root.get()));
    child->addChild(RefPtr<Node>(child));
    EXPECT_TRUE(grandchild->children().empty());
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->children().size(), 1u);
}

TEST(NodeTree, RunningFollowsTheScene) {
    Engine e(memoryOnly(), nullptr, nullptr, nullptr);
    auto scene = make<Scene>();
    // Added before the scene runs, this node starts running along with it. The later one joins a
    // running parent and is running at once, without a step.
    auto* early = scene->addChild(make<Node>());
    e.scenes().runFirst(scene);
    e.step(1.0f / 60);
    EXPECT_TRUE(early->isRunning());
    EXPECT_EQ(early->scene(), scene.get());

    auto* late = early->addChild(make<Node>());
    EXPECT_TRUE(late->isRunning());
    // Keeps early alive, and late with it, so both can still be asked after the removal. Leaving
    // the scene stops the whole subtree.
    RefPtr<Node> keep(early);
    early->removeFromParent();
    EXPECT_FALSE(early->isRunning());
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(late->scene(), nullptr);
}

TEST(NodeLook, OpacityPassesToChildrenOnlyWhenAsked) {
    // The parent is drawn first, so list[0] is the parent and list[1] the child.
    auto parent = make<ColorLayer>(Color4{255, 255, 255, 128}, Size{10, 10});
    auto* child = parent->addChild(make<ColorLayer>(Color4{255, 0, 0, 255}, Size{10, 10}));
    auto list = drawOf(parent.get());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].verts[0].a, 255);
    parent->setCascadeOpacity(true);
    // The child's alpha becomes 255 * 128 / 255 = 128, and its red is scaled by the same factor.
    list = drawOf(parent.get());
    EXPECT_EQ(list[1].verts[0].a, 128);
    EXPECT_EQ(list[1].verts[0].r, 128);  // premultiplied
    EXPECT_EQ(list[1].node, child);
}

TEST(Layers, FillTheVisibleAreaAndColourLayersPaint) {
    EngineConfig cfg = memoryOnly();
    // No size is given to the layers below; they take it from the visible area, which here equals
    // the window.
    cfg.windowPixels = {640, 1280};
    Engine e(cfg, nullptr, nullptr, nullptr);
    EXPECT_EQ(make<Layer>()->contentSize(), (Size{640, 1280}));
    auto cl = make<ColorLayer>(Color4{0, 0, 255, 255});
    EXPECT_EQ(cl->contentSize(), (Size{640, 1280}));
    EXPECT_EQ(cl->boundingBox(), (Rect{0, 0, 640, 1280}));
    auto list = drawOf(cl.get());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].texture.get(), nullptr);
    // Vertex 2 is the corner opposite the origin, so its position equals the layer's size.
    EXPECT_EQ(list[0].verts[2].x, 640);
    EXPECT_EQ(list[0].verts[2].y, 1280);
    EXPECT_EQ(list[0].verts[0].b, 255);
}

TEST_F(WithPictures, SpriteTakesThePictureSize) {
    auto s = make<Sprite>("pic.png");
    EXPECT_EQ(s->contentSize(), (Size{40, 30}));
    EXPECT_EQ(s->anchor(), (Vec2{0.5f, 0.5f}));
    s->setPosition(100, 100);
    // The anchor is the centre, so the box starts at 100 - 40 / 2 = 80 and 100 - 30 / 2 = 85.
    EXPECT_EQ(s->boundingBox(), (Rect{80, 85, 40, 30}));
    EXPECT_EQ(s->pictureFile(), "pic.png");
    EXPECT_EQ(drawOf(s.get()).size(), 1u);

    auto other = make<Sprite>();
    // A size set by hand does not survive setPicture, which takes the picture's own size.
    other->setContentSize({5, 5});
    other->setPicture("pic.png");
    EXPECT_EQ(other->contentSize(), (Size{40, 30}));
}

TEST_F(WithPictures, MissingOrDamagedPictureGivesAnEmptySprite) {
    // A failed load does not throw or give a null sprite: the sprite exists with zero size and
    // adds nothing to the draw list.
    for (const char* file : {"nothing-here.png", "broken.png", ""}) {
        auto s = make<Sprite>(file);
        EXPECT_EQ(s->contentSize(), (Size{0, 0})) << file;
        EXPECT_EQ(s->boundingBox().size, (Size{0, 0})) << file;
        EXPECT_TRUE(drawOf(s.get()).empty()) << file;
    }
    auto s = make<Sprite>("pic.png");
    // A failed change also drops the old picture's size instead of keeping 40 x 30.
    s->setPicture("nothing-here.png");
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
}

TEST_F(WithPictures, FlipsMirrorThePictureButNotTheBox) {
    auto s = make<Sprite>("pic.png");
    // Drawn before the flips, as the reference for the comparison.
    auto plain = drawOf(s.get());
    s->setFlipX(true);
    s->setFlipY(true);
    EXPECT_EQ(s->contentSize(), (Size{40, 30}));
    auto flipped = drawOf(s.get());
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(flipped.size(), 1u);
    // The corners stay where they were and only the texture coordinates are mirrored, u to 1 - u
    // and v to 1 - v.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(flipped[0].verts[i].x, plain[0].verts[i].x);
        EXPECT_EQ(flipped[0].verts[i].y, plain[0].verts[i].y);
        EXPECT_EQ(flipped[0].verts[i].u, 1 - plain[0].verts[i].u);
        EXPECT_EQ(flipped[0].verts[i].v, 1 - plain[0].verts[i].v);
    }
}

TEST_F(WithPictures, RegionShowsPartOfThePicture) {
    auto tex = engine->textures().get("pic.png");
    // 10 x 15 pixels from (20, 0): the top-right part, rows counted down.
    auto s = make<Sprite>(tex, Rect{20, 0, 10, 15});
    // With the anchor at the corner the quad starts at the origin, so vertex 2 lies at (10, 15).
    s->setAnchor({0, 0});
    EXPECT_EQ(s->contentSize(), (Size{10, 15}));
    auto list = drawOf(s.get());
    ASSERT_EQ(list.size(), 1u);
    const auto& v = list[0].verts;
    // Bottom-left corner of the quad shows the region's bottom-left pixel edge.
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    // In the 40 x 30 picture u runs from 20 / 40 = 0.5 to 30 / 40 = 0.75. Since v counts down from
    // the top, the bottom edge is at 15 / 30 = 0.5 and the top at 0.
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 0.75f);
    EXPECT_FLOAT_EQ(v[2].v, 0.0f);
    EXPECT_EQ(v[2].x, 10);
    EXPECT_EQ(v[2].y, 15);
}

TEST_F(WithPictures, ClearSpriteDrawsOnlyWhenItsBlendStillActs) {
    auto s = make<Sprite>("pic.png");
    // Opacity alone cannot decide whether to skip a sprite: at 0 the default blend changes
    // nothing, but the one set below still does.
    s->setOpacity(0);
    EXPECT_TRUE(drawOf(s.get()).empty());
    // (zero, one-minus-dst-alpha) erases its rectangle whatever the sprite's alpha.
    s->setBlend({gl_factor::Zero, gl_factor::OneMinusDstAlpha});
    EXPECT_EQ(drawOf(s.get()).size(), 1u);
}
