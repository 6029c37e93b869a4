/*
 * Runs skeleton nodes inside a scene, from files on disk to the draw commands they give. The
 * fixture writes the atlas, the skeleton and two white page pictures, then loads them through one
 * SkeletonRenderer whose data the nodes share. Tests add a node to the scene, start animations on
 * numbered tracks, advance the clock with steps, and read back the pose, the slot alphas or the
 * commands. Frames last 1/60 second, so steps(30) is half a second of animation.
 */
#include <gtest/gtest.h>

#include "engine/render/image_io.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "fx_fixture.h"
#include "particle_files.h"
#include "skeleton_files.h"

namespace {

using namespace engine;
using namespace fx_test;

// Holds the loaded renderer and a helper that picks one node's commands out of the frame.
class SkeletonNodeTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // The pictures have the sizes the atlas states for its pages, 64 and 32. The files must
        // exist before create, which loads them by name.
        files.write("page1.png", encodePng(solidImage(64, 64, 255, 255, 255, 255)));
        files.write("page2.png", encodePng(solidImage(32, 32, 255, 255, 255, 255)));
        files.write("test.atlas", std::string(kTestAtlas));
        files.write("test.json", std::string(kTestSkeleton));
        renderer = SkeletonRenderer::create("test.json", "test.atlas", 1);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use data()
        // without checking it.
        ASSERT_TRUE(renderer->data());
    }
    void TearDown() override {
        // Drops the fixture's reference while the base class's set-up is still in place.
        renderer = nullptr;
        FxTest::TearDown();
    }
    // Builds a new draw list on each call and copies the node's commands in drawing order, so
    // results must be fetched again after a change.
    std::vector<DrawCommand> commandsOf(const Node* n) {
        std::vector<DrawCommand> out;
        for (auto& c : eng->buildDrawList())
            if (c.node == n) out.push_back(c);
        return out;
    }
    RefPtr<SkeletonRenderer> renderer;
};

TEST_F(SkeletonNodeTest, NodesShareTheRenderersData) {
    SkeletonData* d = renderer->data();
    // Counts are compared with this starting value, so the test does not depend on how many
    // references the renderer itself holds.
    int before = d->refCount();
    auto a = renderer->makeAnimation();
    auto b = make<SkeletonAnimation>(renderer->sharedData());
    EXPECT_EQ(a->data(), d);
    EXPECT_EQ(b->data(), d);
    EXPECT_EQ(d->refCount(), before + 2);
    a = nullptr;
    b = nullptr;
    EXPECT_EQ(d->refCount(), before);
    // The game's cache keeps one extra reference of its own.
    SkeletonRenderer* cached = renderer.get();
    // Must come before the fixture lets go: the count goes to 2, then back to 1. Without it the
    // object would be gone by the time its count is read.
    cached->retain();
    renderer = nullptr;
    EXPECT_EQ(cached->refCount(), 1);
    EXPECT_TRUE(cached->data());
    // Gives back the last reference, so cached must not be used after this.
    cached->release();
}

TEST_F(SkeletonNodeTest, LoopedAnimationOnATrackFollowsTheFrameClock) {
    auto* fire = scene->addChild(renderer->makeAnimation());
    EXPECT_TRUE(fire->setAnimation(1, "wave", true));
    EXPECT_EQ(fire->animationOn(1), renderer->data()->findAnimation("wave"));
    // 30 frames are 0.5 s. The arm turns from 0 to 90 over the first second, so it stands at 45,
    // and its slot's alpha has fallen from 1 to 0.5.
    steps(30);
    EXPECT_NEAR(fire->trackTime(1), 0.5f, 1e-4);
    EXPECT_NEAR(fire->pose().bone("arm")->rotation, 45, 1e-2);
    EXPECT_NEAR(fire->slotAlpha("armSlot"), 0.5f, 1e-3);
    // The clock is now at 150 frames, and 2.5 s wraps by the 2 s duration to 0.5. The root is back
    // at x 25 as well, so a turn does not add up its movement.
    steps(120);  // 2.5 s: one turn on
    EXPECT_NEAR(fire->trackTime(1), 0.5f, 1e-3);
    EXPECT_NEAR(fire->pose().bone("arm")->rotation, 45, 0.1);
    EXPECT_NEAR(fire->pose().bone("root")->x, 25, 0.1);
}

// Tracks are applied together, and a refused name or track number changes nothing.
TEST_F(SkeletonNodeTest, HigherTrackWinsAndUnknownNamesAreRefused) {
    auto* n = scene->addChild(renderer->makeAnimation());
    EXPECT_FALSE(n->setAnimation(0, "nope", true));
    EXPECT_FALSE(n->setAnimation(-1, "wave", true));
    // Track numbers run from 0 to kMaxTracks - 1, so kMaxTracks itself is already out of range.
    EXPECT_FALSE(n->setAnimation(SkeletonAnimation::kMaxTracks, "wave", true));
    EXPECT_EQ(n->animationOn(0), nullptr);
    ASSERT_TRUE(n->setAnimation(0, "wave", false));
    ASSERT_TRUE(n->setAnimation(2, "Idle", true));
    // 15 frames are 0.25 s: Idle is halfway to 10 degrees, giving 5, and wave has moved the root
    // by an eighth of 100, giving 12.5.
    steps(15);
    // Both key the root: Idle turns it, wave moves it; nothing else fights.
    EXPECT_NEAR(n->pose().bone("root")->rotation, 5, 1e-2);
    EXPECT_NEAR(n->pose().bone("root")->x, 12.5f, 1e-2);
    // The pose is right at once, without another step: with Idle gone, the root returns to its
    // unturned setup value.
    n->clearTrack(2);
    EXPECT_NEAR(n->pose().bone("root")->rotation, 0, 1e-6);
}

// A set alpha is limited to 0 to 1 and holds against the animation's colour keys until it is
// cleared.
TEST_F(SkeletonNodeTest, SlotAlphaOverridesTheKeys) {
    auto* n = scene->addChild(renderer->makeAnimation());
    n->setAnimation(1, "wave", true);
    steps(30);
    struct Case { float set, read; };
    // The last two lie outside the range: -3 reads back as 0 and 7 as 1.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{0.25f, 0.25f}, Case{-3, 0}, Case{7, 1}}) {
        ASSERT_TRUE(n->setSlotAlpha("armSlot", c.set));
        EXPECT_FLOAT_EQ(n->slotAlpha("armSlot"), c.read) << c.set;
        steps(3);
        EXPECT_FLOAT_EQ(n->slotAlpha("armSlot"), c.read) << "kept while the animation runs";
    }
    n->clearSlotAlpha("armSlot");
    // The last value set was 7, held as 1, so anything below 1 must come from the keys. After 45
    // frames they give about 0.25.
    EXPECT_LT(n->slotAlpha("armSlot"), 1);  // the colour keys are back
    EXPECT_FALSE(n->setSlotAlpha("nope", 0));
    // An unknown slot reads 0, the same as a hidden one; only the result of setSlotAlpha tells
    // them apart.
    EXPECT_EQ(n->slotAlpha("nope"), 0);
    EXPECT_FLOAT_EQ(n->animationDuration("wave"), 2);
    EXPECT_FLOAT_EQ(n->animationDuration("nope"), 0);
}

// Slots in drawing order: body and arm (page 1, normal), glow (page 1,
// additive), other (page 2) give three commands; a hidden slot drops its quad.
TEST_F(SkeletonNodeTest, DrawnAsBatchesPerPageAndBlend) {
    auto* n = scene->addChild(renderer->makeAnimation());
    const auto& pages = renderer->data()->atlas.pages;
    auto cmds = commandsOf(n);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].texture.get(), pages[0].texture.get());
    // Two quads of four corners: body and arm share a page and a blend, so they share a command.
    // Each quad takes six indices.
    EXPECT_EQ(cmds[0].verts.size(), 8u);
    EXPECT_EQ(cmds[0].blend, BlendFunc{});
    EXPECT_EQ(cmds[1].texture.get(), pages[0].texture.get());
    EXPECT_EQ(cmds[1].blend, (BlendFunc{gl_factor::One, gl_factor::One}));
    EXPECT_EQ(cmds[2].texture.get(), pages[1].texture.get());
    EXPECT_EQ(cmds[2].indices.size(), 6u);

    n->setSlotAlpha("body", 0);
    cmds = commandsOf(n);
    ASSERT_EQ(cmds.size(), 3u);
    // Only the arm's quad is left, so the command stays. The glow is alone in its command, which
    // disappears with it.
    EXPECT_EQ(cmds[0].verts.size(), 4u);
    n->setSlotAlpha("glow", 0);
    EXPECT_EQ(commandsOf(n).size(), 2u) << "page 1 normal and page 2";
}

// Positions may differ by 1e-3 units, texture coordinates by 1e-5, far less than one pixel of a 64
// page. Corners come in the order bottom left, bottom right, top right, top left; y grows upwards
// while v grows downwards.
void expectCorner(const Vertex& v, float x, float y, float u, float vv) {
    EXPECT_NEAR(v.x, x, 1e-3);
    EXPECT_NEAR(v.y, y, 1e-3);
    EXPECT_NEAR(v.u, u, 1e-5);
    EXPECT_NEAR(v.v, vv, 1e-5);
}

TEST_F(SkeletonNodeTest, QuadGeometryAndTextureCoordinates) {
    auto* n = scene->addChild(renderer->makeAnimation());
    n->setPosition(100, 200);
    auto cmds = commandsOf(n);
    ASSERT_EQ(cmds.size(), 3u);
    // Body: 40 x 20 centred on the root; region (0,0) 40 x 20 of a 64 page.
    const Vertex* body = &cmds[0].verts[0];
    expectCorner(body[0], 80, 190, 0, 20 / 64.0f);
    expectCorner(body[1], 120, 190, 40 / 64.0f, 20 / 64.0f);
    expectCorner(body[2], 120, 210, 40 / 64.0f, 0);
    expectCorner(body[3], 80, 210, 0, 0);
    // Arm: 20 x 4 at x 10 on the arm bone (at x 10); stored turned in the page
    // as 4 x 20 pixels at (40, 0).
    const Vertex* arm = &cmds[0].verts[4];
    // The centre is at 100 + 10 + 10 = 120, so x runs from 110 to 130. Because of the turn, the
    // arm's length follows v instead of u: its left end is at 20/64 and its right end at 0.
    expectCorner(arm[0], 110, 198, 44 / 64.0f, 20 / 64.0f);
    expectCorner(arm[1], 130, 198, 44 / 64.0f, 0);
    expectCorner(arm[2], 130, 202, 40 / 64.0f, 0);
    expectCorner(arm[3], 110, 202, 40 / 64.0f, 20 / 64.0f);
    // Armslot colour ff8040, premultiplied (alpha 1).
    EXPECT_EQ(arm[0].r, 255);
    EXPECT_EQ(arm[0].g, 128);
    EXPECT_EQ(arm[0].b, 64);

    // b2: a 16 x 16 picture whose 8 x 8 packed pixels sit at offset (4, 2).
    n->setAnimation(0, "wave", false);
    // After 2 s the attachment key at 1.5 has switched "other" to b2. The arm has faded out, but
    // the body keeps the first command alive.
    steps(120);  // the end: hand at root x 100 + 10 + 20, scale 2, arm unturned
    cmds = commandsOf(n);
    ASSERT_EQ(cmds.size(), 3u);
    const Vertex* b2 = &cmds[2].verts[0];
    float hx = 100 + 100 + 10 + 20, hy = 200;
    // The full picture spans -8 to 8. The offset puts the packed pixels at x -4 to 4 and y -6 to
    // 2, and the scale doubles that: with hx 230, this corner is (222, 188) and the opposite one
    // (238, 204).
    expectCorner(b2[0], hx + 2 * -4, hy + 2 * -6, 8 / 32.0f, 8 / 32.0f);
    expectCorner(b2[2], hx + 2 * 4, hy + 2 * 2, 16 / 32.0f, 0);
}

TEST_F(SkeletonNodeTest, MissingPagePictureLoadsButDrawsNothing) {
    // Replaces the nine characters of "page2.png" in a copy of the atlas with a name for which no
    // file is written.
    files.write("nopage.atlas", std::string(kTestAtlas).replace(std::string(kTestAtlas).find("page2.png"), 9, "gone.png"));
    auto r = SkeletonRenderer::create("test.json", "nopage.atlas");
    ASSERT_TRUE(r->data());
    auto* n = scene->addChild(r->makeAnimation());
    auto cmds = commandsOf(n);
    // The page 1 commands remain, normal and additive; the slot on the missing page gives none.
    ASSERT_EQ(cmds.size(), 2u);
    for (auto& c : cmds) EXPECT_EQ(c.texture.get(), r->data()->atlas.pages[0].texture.get());
}

// A failure in either file leaves the renderer without data, and a node made from it refuses
// calls, survives frames and draws nothing.
TEST_F(SkeletonNodeTest, BadFilesGiveNullDataAndAHarmlessNode) {
    files.write("broken.json", std::string("{\"bones\": [}"));
    files.write("broken.atlas", std::string("  xy: 1, 1\n"));
    const std::pair<const char*, const char*> cases[] = {
        {"missing.json", "test.atlas"},
        {"test.json", "missing.atlas"},
        {"broken.json", "test.atlas"},
        {"test.json", "broken.atlas"},
    };
    for (auto [json, atlas] : cases) {
        SCOPED_TRACE(std::string(json) + " " + atlas);
        auto r = SkeletonRenderer::create(json, atlas);
        EXPECT_EQ(r->data(), nullptr);
        auto* n = scene->addChild(r->makeAnimation());
        EXPECT_FALSE(n->setAnimation(1, "Idle", true));
        EXPECT_FALSE(n->setSlotAlpha("body", 0));
        EXPECT_EQ(n->animationDuration("Idle"), 0);
        steps(2);
        EXPECT_TRUE(commandsOf(n).empty());
        // Takes the node out before the next pass, so each pair of files is tried on its own.
        n->removeFromParent();
    }
}

}  // namespace
