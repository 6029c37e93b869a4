// What a clipping list draws: its items between a scissor push and pop that
// cover the view, kept together whatever the items' global z.
#include <algorithm>

#include "engine/scene/sprite.h"
#include "engine/ui/image_widget.h"
#include "engine/ui/scroll_list.h"
#include "tests/ui/ui_fixture.h"

using namespace engine;
using Kind = DrawCommand::Kind;

namespace {

class Clipping : public uitest::UiTest {
protected:
    Clipping() {
        back = scene->addChild(make<Sprite>(uitest::picture(10, 10)));
        list = scene->addChild(make<ScrollList>(ListDirection::Horizontal));
        list->setContentSize({200, 100});
        list->setAnchor({0.5f, 0});
        list->setPosition(300, 40);  // view spans x 200..400, y 40..140
        list->setScale(2, 1);        // ... and scaled about its anchor: x 100..500
        for (int i = 0; i < 3; ++i) items[i] = list->addItem(make<ImageWidget>(uitest::picture(80, 60)));
        front = scene->addChild(make<Sprite>(uitest::picture(10, 10)));
    }

    // Index of the first command of `kind` (or by `node`), or -1.
    static int find(const DrawList& l, Kind kind, const Node* node = nullptr) {
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].kind == kind && (!node || l[i].node == node)) return int(i);
        return -1;
    }

    Sprite* back = nullptr;
    Sprite* front = nullptr;
    ScrollList* list = nullptr;
    ImageWidget* items[3] = {};
};

TEST_F(Clipping, ItemsDrawInsideAScissorOverTheView) {
    list->setClippingEnabled(true);
    items[2]->setGlobalZ(100);  // sorted within the list's own block
    DrawList l = e.buildDrawList();
    int push = find(l, Kind::ScissorPush), pop = find(l, Kind::ScissorPop);
    ASSERT_GE(push, 0);
    ASSERT_GT(pop, push);
    EXPECT_EQ(l[size_t(push)].scissor, Rect(100, 40, 400, 100));
    for (auto* item : items) {
        int at = find(l, Kind::Triangles, item);
        EXPECT_GT(at, push);
        EXPECT_LT(at, pop);
    }
    EXPECT_LT(find(l, Kind::Triangles, back), push);
    EXPECT_GT(find(l, Kind::Triangles, front), pop);
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](auto& c) { return c.kind == Kind::ScissorPush; }), 1);
}

TEST_F(Clipping, UnclippedListsEmitNoScissor) {
    list->setClippingEnabled(false);
    DrawList l = e.buildDrawList();
    EXPECT_EQ(find(l, Kind::ScissorPush), -1);
    EXPECT_EQ(find(l, Kind::ScissorPop), -1);
    EXPECT_GE(find(l, Kind::Triangles, items[0]), 0);
}

TEST_F(Clipping, HiddenListsDrawNothing) {
    list->setClippingEnabled(true);
    list->setVisible(false);
    DrawList l = e.buildDrawList();
    EXPECT_EQ(find(l, Kind::ScissorPush), -1);
    EXPECT_EQ(find(l, Kind::Triangles, items[0]), -1);
}

}  // namespace
