// Stencil clipping (threshold, inverted, nested) and scissor boxes on GL.
#include "engine/render/draw_pass.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/scissor_clip.h"
#include "tests/render/gl_fixture.h"

namespace rt {
namespace {

// In the tests that paint white over the whole frame and then blue under a clip, a blue pixel
// means the content passed and a white one means it was cut. The pixel tests build a scene, call
// frame() and probe single points on both sides of an expected edge. The two ClippingCommands
// tests at the end draw nothing and check the command list instead.
constexpr Color4 kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A 40 x 40 stencil at (10, 10): its left half opaque, its right half at alpha 3 (about 0.012).
RefPtr<Sprite> halfStencil() {
    Image img;
    img.width = img.height = 40;
    img.premultiplied = true;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // 3 / 255 is about 0.012, which lies between the thresholds 0.005 and 0.05 used below,
            // so the right half counts for one and not for the other.
            uint8_t a = x < 20 ? 255 : 3;
            // The image is marked premultiplied, so colour may not exceed alpha: white at alpha 3
            // is 3 in all four channels.
            img.rgba.insert(img.rgba.end(), {a, a, a, a});
        }
    auto t = make<Texture>("stencil", 40, 40);
    t->setPixels(std::move(img));
    auto s = make<Sprite>(t);
    // With the anchor at the corner the opaque half covers x 10 to 29 and the faint half x 30 to
    // 49. The probes in the test below depend on these ranges.
    s->setAnchor({0, 0});
    s->setPosition(10, 10);
    return s;
}

struct ClipCase {
    const char* name;
    bool withStencil;
    // At 1 the whole quad of the stencil counts, whatever its alpha. Below 1 only pixels with more
    // alpha than this count.
    float threshold;
    bool inverted;
    bool left, right, outside;  // where the content shows
};

class Clipping : public GlTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, ContentShowsWhereTheStencilLetsIt) {
    const ClipCase& c = GetParam();
    box(scene_.get(), 0, 0, kW, kH, kWhite);
    // A null stencil is a valid argument: the node then hides its content, or shows all of it when
    // inverted.
    auto* clip = scene_->addChild(make<ClippingNode>(c.withStencil ? halfStencil() : nullptr));
    clip->setAlphaThreshold(c.threshold);
    clip->setInverted(c.inverted);
    box(clip, 0, 0, kW, kH, kBlue);
    Image img = frame();
    // At y 30, x 20 falls in the opaque half, x 40 in the faint half and x 70 beside the stencil.
    EXPECT_PIXEL(img, 20, 30, c.left ? kBlue : kWhite);
    EXPECT_PIXEL(img, 40, 30, c.right ? kBlue : kWhite);
    EXPECT_PIXEL(img, 70, 30, c.outside ? kBlue : kWhite);
}

// The faint half at 0.012 is cut at threshold 0.05 but passes at 0.005. Inverting at 0.05 swaps
// all three answers, so the faint half then shows together with the outside.
INSTANTIATE_TEST_SUITE_P(Cases, Clipping,
                         ::testing::Values(ClipCase{"WholeQuadAtThresholdOne", true, 1.0f, false, true, true, false},
                                           ClipCase{"AlphaAboveThreshold", true, 0.05f, false, true, false, false},
                                           ClipCase{"LowThresholdTakesFaintPixels", true, 0.005f, false, true, true, false},
                                           ClipCase{"Inverted", true, 0.05f, true, false, true, true},
                                           ClipCase{"InvertedWholeQuad", true, 1.0f, true, false, false, true},
                                           ClipCase{"NoStencilHides", false, 1.0f, false, false, false, false},
                                           ClipCase{"NoStencilInvertedShowsAll", false, 1.0f, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlTest, NestedClipsIntersect) {
    box(scene_.get(), 0, 0, kW, kH, kWhite);
    // The outer clip passes x below 48 and the inner one y below 32, so blue may show only in the
    // quarter where both hold.
    auto leftHalf = make<Sprite>(solid(kW / 2, kH, kWhite));
    leftHalf->setAnchor({0, 0});
    auto* outer = scene_->addChild(make<ClippingNode>(leftHalf));
    auto bottomHalf = make<Sprite>(solid(kW, kH / 2, kWhite));
    bottomHalf->setAnchor({0, 0});
    auto* inner = outer->addChild(make<ClippingNode>(bottomHalf));
    box(inner, 0, 0, kW, kH, kBlue);
    // A sibling after the inner clip is cut by the outer clip alone.
    box(outer, 0, kH - 4, kW, 4, {0, 255, 0, 255});
    Image img = frame();
    EXPECT_PIXEL(img, 10, 10, kBlue);
    EXPECT_PIXEL(img, 70, 10, kWhite);
    // Inside the outer clip but above the inner one: a pixel has to pass both.
    EXPECT_PIXEL(img, 10, 50, kWhite);
    EXPECT_PIXEL(img, 70, 50, kWhite);
    // The green strip lies at y 60 to 63, beyond the inner clip's reach. It shows only if leaving
    // the inner clip restores the outer clip's stencil state, and at x 70 the outer clip must
    // still cut it.
    EXPECT_PIXEL(img, 10, kH - 2, (Color4{0, 255, 0, 255}));
    EXPECT_PIXEL(img, 70, kH - 2, kWhite);
}

TEST_F(GlTest, InvertedInsideNormal) {
    box(scene_.get(), 0, 0, kW, kH, kWhite);
    auto leftHalf = make<Sprite>(solid(kW / 2, kH, kWhite));
    leftHalf->setAnchor({0, 0});
    auto* outer = scene_->addChild(make<ClippingNode>(leftHalf));
    auto hole = make<Sprite>(solid(10, 10, kWhite));
    hole->setAnchor({0, 0});
    hole->setPosition(10, 10);
    auto* inner = outer->addChild(make<ClippingNode>(hole));
    // Inverting applies within the outer clip only. The point (70, 40) is outside the hole as
    // well, yet it has to stay white.
    inner->setInverted(true);
    box(inner, 0, 0, kW, kH, kBlue);
    Image img = frame();
    EXPECT_PIXEL(img, 15, 15, kWhite);  // the hole
    EXPECT_PIXEL(img, 30, 40, kBlue);   // left half, outside the hole
    EXPECT_PIXEL(img, 70, 40, kWhite);  // outside the outer clip
}

TEST_F(GlTest, TheStencilMovesWithTheClippingNode) {
    box(scene_.get(), 0, 0, kW, kH, kWhite);
    auto stencil = make<Sprite>(solid(10, 10, kWhite));
    stencil->setAnchor({0, 0});
    auto* clip = scene_->addChild(make<ClippingNode>(stencil));
    // The stencil is placed in the clipping node's space, so it covers (50, 20) to (59, 29) on
    // screen. If the node's position were ignored it would sit at the origin and (5, 5) would turn
    // blue.
    clip->setPosition(50, 20);
    box(clip, -50, -20, kW, kH, kBlue);  // covers the screen in clip space
    Image img = frame();
    EXPECT_PIXEL(img, 55, 25, kBlue);
    EXPECT_PIXEL(img, 5, 5, kWhite);
}

TEST_F(GlTest, ClippingSortsGlobalZInsideItsBlock) {
    box(scene_.get(), 0, 0, kW, kH, kWhite);
    auto stencil = make<Sprite>(solid(40, 40, kWhite));
    stencil->setAnchor({0, 0});
    auto* clip = scene_->addChild(make<ClippingNode>(stencil));
    // Red is added before blue, so only its global z can put it on top. That z counts inside the
    // block and does not lift red over the green box at z 1.
    box(clip, 0, 0, 40, 40, {255, 0, 0, 255})->setGlobalZ(5);
    box(clip, 0, 0, 40, 40, kBlue);
    // Added after the clip, at global z 1: over the whole block, which sits at z 0.
    box(scene_.get(), 30, 30, 20, 20, {0, 255, 0, 255})->setGlobalZ(1);
    Image img = frame();
    EXPECT_PIXEL(img, 10, 10, (Color4{255, 0, 0, 255}));  // z 5 beats z 0 inside the block
    EXPECT_PIXEL(img, 35, 35, (Color4{0, 255, 0, 255}));  // z 1 beats the block at z 0
    // This point is outside the 40 x 40 stencil, so green showing here means that the clip has
    // ended for later siblings.
    EXPECT_PIXEL(img, 45, 45, (Color4{0, 255, 0, 255}));
}

// A node that cuts its subtree to its own box, as a scrolling list does.
class ScissorBox : public Node {
public:
    // The box is given in the node's own coordinates along with the untouched parent transform.
    // The lambda must call Node::visit by name, since a plain visit would enter this override
    // again without end.
    void visit(DrawPass& pass, const Affine& parentWorld, uint8_t parentOpacity) override {
        Rect box{0, 0, contentSize().width, contentSize().height};
        visitScissored(*this, pass, parentWorld, box,
                       [&](DrawPass& inner) { Node::visit(inner, parentWorld, parentOpacity); });
    }
};

TEST_F(GlTest, ScissorBoxesCutAndNest) {
    box(scene_.get(), 0, 0, kW, kH, kWhite);
    auto* outer = scene_->addChild(make<ScissorBox>());
    outer->setContentSize({40, 40});
    outer->setPosition(10, 10);
    // The offset cancels the outer position, so blue would fill the frame if nothing cut it.
    box(outer, -10, -10, kW, kH, kBlue);
    auto* inner = outer->addChild(make<ScissorBox>());
    inner->setContentSize({40, 40});
    // In frame units the inner box runs from 30 to 69 and the outer one from 10 to 49, which
    // leaves 30 to 49 for red.
    inner->setPosition(20, 20);  // reaches past the outer box: only the overlap shows
    box(inner, -30, -30, kW, kH, {255, 0, 0, 255});
    Image img = frame();
    EXPECT_PIXEL(img, 5, 5, kWhite);
    EXPECT_PIXEL(img, 15, 15, kBlue);
    EXPECT_PIXEL(img, 45, 45, (Color4{255, 0, 0, 255}));
    EXPECT_PIXEL(img, 55, 55, kWhite);
    // The last pixel inside the overlap; (50, 50) is the first one past it.
    EXPECT_PIXEL(img, 49, 49, (Color4{255, 0, 0, 255}));
    EXPECT_PIXEL(img, 50, 50, kWhite);
}

TEST_F(GlTest, ScissorRectIsInPassUnits) {
    auto parent = make<Node>();
    parent->setPosition(10, 5);
    parent->setScale(2);
    auto* child = parent->addChild(make<ScissorBox>());
    child->setPosition(3, 4);
    // The child's position goes through the parent's scale and offset: x is 10 + 2 * 3 = 16, y is
    // 5 + 2 * 4 = 13, and the 10 x 5 box doubles to 20 x 10.
    Rect r = scissorRectInPass(*child, parent->nodeToWorld(), {0, 0, 10, 5});
    EXPECT_EQ(r, Rect(16, 13, 20, 10));
}

TEST_F(GlTest, ScissorFollowsThePixelScale) {
    // The same design box on a drawable twice as big cuts at twice the pixels.
    engine_->view().setWindowSize({float(kW * 2), float(kH * 2)});
    auto* clip = scene_->addChild(make<ScissorBox>());
    clip->setContentSize({20, 20});
    clip->setPosition(10, 10);
    box(clip, -10, -10, kW, kH, kBlue);
    Image img = frame();
    EXPECT_PIXEL(img, 20, 20, kBlue);
    // Units 10 to 29 become pixels 20 to 59, so 59 is the last pixel drawn and 60 the first one
    // cut. No white is painted here, so cut pixels keep the frame's black.
    EXPECT_PIXEL(img, 59, 59, kBlue);
    EXPECT_PIXEL(img, 60, 60, (Color4{0, 0, 0, 255}));
    EXPECT_PIXEL(img, 19, 19, (Color4{0, 0, 0, 255}));
}

// The commands a clipping node hands to any renderer (the null one counts them).
TEST(ClippingCommands, StencilThenContentInOneBlock) {
    using Kind = DrawCommand::Kind;
    auto root = make<Node>();
    auto* clip = root->addChild(make<ClippingNode>(make<Sprite>(solid(4, 4, {255, 255, 255, 255}))));
    clip->setAlphaThreshold(0.25f);
    clip->setInverted(true);
    // The clip's own global z places the whole block, so it follows the blue sprite although that
    // one is added later.
    clip->setGlobalZ(2);
    clip->addChild(make<Sprite>(solid(4, 4, {255, 0, 0, 255})));
    clip->addChild(make<Sprite>(solid(4, 4, {0, 255, 0, 255})))->setGlobalZ(-5);
    root->addChild(make<Sprite>(solid(4, 4, {0, 0, 255, 255})));  // z 0: before the block
    DrawPass pass;
    root->visit(pass, Affine::identity(), 255);
    DrawList list = pass.finish();
    std::vector<Kind> kinds;
    for (auto& c : list) kinds.push_back(c.kind);
    // The first Triangles is the blue sprite. The stencil's triangles stand between ClipBegin and
    // ClipContent, the two children between ClipContent and ClipEnd, and the child at z -5 does
    // not escape ahead of ClipBegin.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Triangles, Kind::ClipBegin, Kind::Triangles, Kind::ClipContent,
                                        Kind::Triangles, Kind::Triangles, Kind::ClipEnd}));
    EXPECT_FLOAT_EQ(list[1].alphaThreshold, 0.25f);
    EXPECT_TRUE(list[1].inverted);
    // Inside the block global z sorts: the z -5 child comes first.
    EXPECT_EQ(list[4].verts[0].g, 255);
}

TEST(ClippingCommands, NothingToClipDrawsNothing) {
    auto clip = make<ClippingNode>(make<Sprite>(solid(4, 4, {255, 255, 255, 255})));
    DrawPass pass;
    // Without children the node leaves out even its stencil and its begin and end commands.
    clip->visit(pass, Affine::identity(), 255);
    EXPECT_TRUE(pass.empty());
}

}  // namespace
}  // namespace rt
