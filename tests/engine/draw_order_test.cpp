// Drawing order: local z within a parent, then global z groups over the pass.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/draw_pass.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"

using namespace engine;

namespace {

// A node that always emits one command, so every node shows in the list.
struct Box : ColorLayer {
    explicit Box(std::string n) : ColorLayer({255, 255, 255, 255}, {1, 1}) { setName(std::move(n)); }
};

Box* add(Node* parent, const char* name, int z = 0, float globalZ = 0) {
    auto* b = parent->addChild(make<Box>(name), z);
    b->setGlobalZ(globalZ);
    return b;
}

// The names of the nodes in drawing order, e.g. "a b c".
std::string order(Node* root) {
    DrawPass pass;
    root->visit(pass, Affine::identity(), 255);
    std::string out;
    for (auto& cmd : pass.finish()) {
        if (!out.empty()) out += ' ';
        out += cmd.node ? cmd.node->name() : "?";
    }
    return out;
}

}  // namespace

TEST(DrawOrder, LocalZAroundTheParent) {
    auto root = make<Box>("root");
    add(root.get(), "z1", 1);
    add(root.get(), "zm1", -1);
    add(root.get(), "z0", 0);
    add(root.get(), "zm2", -2);
    add(root.get(), "z0b", 0);
    EXPECT_EQ(order(root.get()), "zm2 zm1 root z0 z0b z1");
}

TEST(DrawOrder, EqualZKeepsTheOrderOfAddingAfterChanges) {
    auto root = make<Box>("root");
    auto* a = add(root.get(), "a", 5);
    add(root.get(), "b", 0);
    add(root.get(), "c", 0);
    EXPECT_EQ(order(root.get()), "root b c a");
    a->setLocalZ(0);  // joins b and c, and was added before them
    EXPECT_EQ(order(root.get()), "root a b c");
    auto* b = static_cast<Box*>(root->childByName("b"));
    b->setLocalZ(-3);
    EXPECT_EQ(order(root.get()), "b root a c");
    // Re-adding counts as a new adding.
    RefPtr<Node> keep(a);
    a->removeFromParent();
    root->addChild(keep, 0);
    EXPECT_EQ(order(root.get()), "b root c a");
}

TEST(DrawOrder, DeepTreeInTraversalOrder) {
    auto root = make<Box>("root");
    auto* p = add(root.get(), "p");
    add(p, "p.back", -1);
    add(p, "p.front", 1);
    add(root.get(), "q", -1);
    EXPECT_EQ(order(root.get()), "q root p.back p p.front");
}

TEST(DrawOrder, InvisibleSubtreeDrawsNothing) {
    auto root = make<Box>("root");
    auto* p = add(root.get(), "p");
    add(p, "child");
    add(root.get(), "after");
    p->setVisible(false);
    EXPECT_EQ(order(root.get()), "root after");
}

TEST(DrawOrder, GlobalZGroupsInIncreasingOrderEachInTraversalOrder) {
    auto root = make<Box>("root");
    auto* bg = add(root.get(), "bg");
    add(bg, "drop", 0, -30);           // beneath the background although inside it
    add(root.get(), "tool", 1, 400);   // over everything
    auto* panel = add(root.get(), "panel", 0, 30);
    add(panel, "icon", 0, 0);          // global z is not inherited
    add(panel, "icon30", 0, 30);
    add(root.get(), "top", 2, 30);
    add(root.get(), "under", -1, -30);
    EXPECT_EQ(order(root.get()), "under drop root bg icon panel icon30 top tool");
}

TEST(DrawOrder, BlocksStayTogetherAndCountAsOneGroupEntry) {
    DrawPass pass;
    Box a("a"), b("b"), c("c"), d("d");
    pass.add(&a, 5);
    DrawList block(2);
    block[0].node = &b;
    block[1].node = &c;
    pass.addBlock(-1, std::move(block));
    pass.add(&d, -1);
    auto list = pass.finish();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].node, &b);
    EXPECT_EQ(list[1].node, &c);
    EXPECT_EQ(list[2].node, &d);
    EXPECT_EQ(list[3].node, &a);
    EXPECT_TRUE(pass.empty());
}

TEST(DrawOrder, BatchesFollowTheFinalOrder) {
    // Same texture (none) and blend throughout: one call, whatever the global z.
    auto root = make<Box>("root");
    add(root.get(), "a", 0, 10);
    add(root.get(), "b", 0, -10);
    DrawPass pass;
    root->visit(pass, Affine::identity(), 255);
    auto list = pass.finish();
    EXPECT_EQ(countBatches(list), 1);
    root->childByName("a")->setVisible(false);
    static_cast<ColorLayer*>(root->childByName("b"))->blend = {gl_factor::SrcAlpha, gl_factor::OneMinusSrcAlpha};
    DrawPass again;
    root->visit(again, Affine::identity(), 255);
    EXPECT_EQ(countBatches(again.finish()), 2);
}
