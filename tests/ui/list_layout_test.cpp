// Item layout and inner container positions of scrolling lists, after jumps and
// timed scrolls.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/image_widget.h"
#include "engine/ui/plain_widget.h"
#include "engine/ui/scroll_list.h"
#include "tests/ui/ui_fixture.h"

using namespace engine;
using uitest::kFrame;

namespace {

// Compares where scrolling lists put their items and inner container with positions worked out by
// hand. A table of cases is turned into lists, each checked as filled, after a jump to its end and
// after a jump back; separate tests add and remove items or run timed scrolls frame by frame.
// Coordinates grow upwards, so a vertical list starts with its container hanging below the view at
// a negative y and reaches its end at 0, while a horizontal one goes from 0 to a negative x. Timed
// scrolls count 60 frames to the second.
struct Item {
    Size size;
    bool picture = false;  // image widget (centre anchor) instead of a plain cell
    float scale = 1;
};

struct LayoutCase {
    std::string name;
    ListDirection direction;
    Size view;
    float margin;
    // Given in the order left, top, right, bottom.
    Padding padding;
    ItemAlign align;
    std::vector<Item> items;
    // A plain cell is placed by its lower left corner and a picture by its centre, so equal boxes
    // give different numbers.
    std::vector<Vec2> positions;  // item positions in the container
    // Along the scroll direction this is the items with margins and paddings, but never less than
    // the view: three 80-wide pictures need only 320 units and still get the view's 640.
    Size container;
    Vec2 atStart, atEnd;          // container positions
};

// Along the scroll direction the far position is view minus container, as in 300 - 450 = -150 for
// the first case. Across it, an item is centred in what the paddings leave and may stick out: in
// the second case (150 - 10 - 150) / 2 = -5.
std::vector<LayoutCase> layoutCases() {
    Size cell{100, 40};
    return {
        {"horizontal cells, margin and paddings", ListDirection::Horizontal, {300, 100}, 10, {5, 0, 15, 20},
         ItemAlign::Center, {{cell}, {cell}, {cell}, {cell}},
         // length 5 + 4 * 100 + 3 * 10 + 15 = 450; centred between bottom 20 and top 0
         {{5, 40}, {115, 40}, {225, 40}, {335, 40}}, {450, 100}, {0, 0}, {-150, 0}},
        {"vertical cells as on the side panel", ListDirection::Vertical, {150, 300}, 50, {0, 0, 10, 0},
         ItemAlign::Center, {{{150, 100}}, {{150, 100}}, {{150, 100}}},
         // length 3 * 100 + 2 * 50 = 400, first item at the top; centred left of the right padding
         {{-5, 300}, {-5, 150}, {-5, 0}}, {150, 400}, {0, -100}, {0, 0}},
        {"horizontal pictures shorter than the view", ListDirection::Horizontal, {640, 360}, 30, {10, 0, 10, 0},
         ItemAlign::Center, {{{80, 60}, true}, {{80, 60}, true}, {{80, 60}, true}},
         // pictures are placed by their centres
         {{50, 180}, {160, 180}, {270, 180}}, {640, 360}, {0, 0}, {0, 0}},
        {"vertical shorter than the view starts at the top", ListDirection::Vertical, {200, 500}, 20, {0, 30, 0, 0},
         ItemAlign::Center, {{{100, 100}}, {{100, 100}}},
         {{50, 370}, {50, 250}}, {200, 500}, {0, 0}, {0, 0}},
        {"horizontal against the top and scaled", ListDirection::Horizontal, {200, 100}, 10, {0, 5, 0, 0},
         ItemAlign::Top, {{cell, false, 0.5f}, {cell, false, 2.0f}},
         // boxes 50 x 20 and 200 x 80, tops at 95
         {{0, 75}, {60, 15}}, {260, 100}, {0, 0}, {-60, 0}},
        {"horizontal against the bottom", ListDirection::Horizontal, {100, 100}, 0, {0, 0, 0, 10},
         ItemAlign::Bottom, {{{60, 30}, true}, {{60, 30}, true}},
         {{30, 25}, {90, 25}}, {120, 100}, {0, 0}, {-20, 0}},
        {"vertical against the left", ListDirection::Vertical, {100, 100}, 0, {7, 0, 0, 0},
         ItemAlign::Left, {{{40, 80}}, {{40, 80}}},
         {{7, 80}, {7, 0}}, {100, 160}, {0, -60}, {0, 0}},
        {"vertical against the right", ListDirection::Vertical, {100, 100}, 0, {0, 0, 7, 0},
         ItemAlign::Right, {{{40, 80}, true}},
         {{73, 60}}, {100, 100}, {0, 0}, {0, 0}},
    };
}

RefPtr<Node> makeItem(const Item& it) {
    RefPtr<Node> n;
    if (it.picture) n = make<ImageWidget>(uitest::picture(int(it.size.width), int(it.size.height)));
    else n = make<PlainWidget>(it.size);
    // Set before the item joins the list, as the layout goes by the scaled box: a 100 x 40 cell at
    // 0.5 takes up 50 x 20.
    n->setScale(it.scale);
    return n;
}

// Every setting is made before the first item is added, and no jump is called, so the caller can
// check where a freshly filled list stands.
RefPtr<ScrollList> build(const LayoutCase& c) {
    auto list = make<ScrollList>(c.direction);
    list->setContentSize(c.view);
    list->setItemMargin(c.margin);
    list->setPadding(c.padding);
    list->setItemAlign(c.align);
    for (auto& it : c.items) list->addItem(makeItem(it));
    return list;
}

class ListLayout : public uitest::UiTest {};

TEST_F(ListLayout, ItemsAndContainerFollowDirectionMarginPaddingsAndJumps) {
    for (const auto& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        ScrollList* list = scene->addChild(build(c));
        // Stops the test on a wrong count, since the loop below uses the item pointers unchecked.
        ASSERT_EQ(list->itemCount(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            EXPECT_FLOAT_EQ(list->item(i)->position().x, c.positions[i].x);
            EXPECT_FLOAT_EQ(list->item(i)->position().y, c.positions[i].y);
        }
        EXPECT_EQ(list->container()->contentSize(), c.container);
        EXPECT_EQ(list->container()->position(), c.atStart) << "a filled list shows its start";
        list->jumpToEnd();
        EXPECT_EQ(list->container()->position(), c.atEnd);
        list->jumpToStart();
        EXPECT_EQ(list->container()->position(), c.atStart);
        // Takes the list out again so that the cases do not pile up in one scene.
        list->removeFromParent();
    }
}

TEST_F(ListLayout, LaterItemsKeepTheShownEnd) {
    auto list = make<ScrollList>(ListDirection::Vertical);
    list->setContentSize({100, 100});
    list->addItem(make<PlainWidget>(Size{100, 80}));
    list->addItem(make<PlainWidget>(Size{100, 80}));
    list->jumpToEnd();
    EXPECT_EQ(list->container()->position(), Vec2(0, 0));
    list->jumpToStart();
    list->addItem(make<PlainWidget>(Size{100, 80}));
    // Three cells are 240 long, so the start is 100 - 240 = -140. Before the third it was 100 -
    // 160 = -60; a container left there would no longer show the first item at the top.
    EXPECT_EQ(list->container()->position(), Vec2(0, -140)) << "still the top end";
    list->removeAllItems();
    EXPECT_EQ(list->itemCount(), 0u);
    EXPECT_EQ(list->container()->position(), Vec2(0, 0));
    // An index past the last item gives null, also on an empty list.
    EXPECT_EQ(list->item(0), nullptr);
}

// ---- timed scrolls ---------------------------------------------------------------

struct TimedCase {
    ListDirection direction;
    // True slows the scroll towards its end, false keeps a steady speed.
    bool attenuated;
    bool toEnd;
};

class TimedScroll : public uitest::UiTest, public ::testing::WithParamInterface<TimedCase> {};

// Axis position of the container; the list's end lies 150 units from its start.
float axis(const ScrollList& l) {
    Vec2 p = l.container()->position();
    return l.direction() == ListDirection::Horizontal ? p.x : p.y;
}

TEST_P(TimedScroll, EndsExactlyOnTheFrameTheTimeRunsOut) {
    TimedCase c = GetParam();
    bool across = c.direction == ListDirection::Horizontal;
    ScrollList* list = scene->addChild(make<ScrollList>(c.direction));
    list->setContentSize(across ? Size{300, 100} : Size{100, 300});
    list->setItemMargin(10);
    for (int i = 0; i < 3; ++i) list->addItem(make<PlainWidget>(across ? Size{140, 50} : Size{50, 140}));
    // length 3 * 140 + 2 * 10 = 440; the far end is 140 away
    float start = across ? 0 : -140, end = across ? -140 : 0;
    // Begins at the end opposite the target, so the scroll has the full 140 units to cover.
    if (c.toEnd) list->jumpToStart();
    else list->jumpToEnd();
    float from = c.toEnd ? start : end, to = c.toEnd ? end : start;

    if (c.toEnd) list->scrollToEnd(1.0f, c.attenuated);
    else list->scrollToStart(1.0f, c.attenuated);
    EXPECT_FLOAT_EQ(axis(*list), from) << "nothing moves in the frame of the call";

    frames(30);
    // The share of the way covered, whatever the direction: at -70 it is 0.5 both for 0 to -140
    // and for -140 to 0.
    float half = (axis(*list) - from) / (to - from);
    if (c.attenuated) {
        EXPECT_GT(half, 0.75f) << "eases out: most of the way by half time";
    } else {
        EXPECT_NEAR(half, 0.5f, 1e-3f);
    }

    // Frame 59 of 60. At steady speed the list has covered about 137.7 of its 140 units.
    frames(29);
    float late = (axis(*list) - from) / (to - from);
    EXPECT_LT(late, 1.0f) << "one frame before the end it is not there yet";
    if (!c.attenuated) {
        EXPECT_NEAR(late, 59.0f / 60, 1e-3f);
    }
    EXPECT_TRUE(list->scrolling());

    frames(1);
    // Compared exactly, without a float tolerance: the last step has to land on the target itself,
    // not on a sum of rounded steps.
    EXPECT_EQ(axis(*list), to);
    EXPECT_FALSE(list->scrolling());
    // Further frames must not carry the list past its target.
    frames(10);
    EXPECT_EQ(axis(*list), to);
}

// Both speeds are run to the end in both directions; the way back to the start is covered once per
// direction, steady across and easing down.
INSTANTIATE_TEST_SUITE_P(Lists, TimedScroll,
                         ::testing::Values(TimedCase{ListDirection::Horizontal, false, true},
                                           TimedCase{ListDirection::Horizontal, true, true},
                                           TimedCase{ListDirection::Vertical, false, true},
                                           TimedCase{ListDirection::Vertical, true, true},
                                           TimedCase{ListDirection::Horizontal, false, false},
                                           TimedCase{ListDirection::Vertical, true, false}));

TEST_F(ListLayout, JumpThenSlideInAsTheCataloguePanelDoes) {
    // Jump to the bottom end, then slide to the top end in 0.3 s at steady speed.
    ScrollList* list = scene->addChild(make<ScrollList>(ListDirection::Vertical));
    list->setContentSize({150, 630});
    list->setItemMargin(50);
    list->setRightPadding(10);
    for (int i = 0; i < 10; ++i) list->addItem(make<PlainWidget>(Size{150, 120}));
    // 10 * 120 + 9 * 50 = 1650
    list->jumpToEnd();
    EXPECT_EQ(list->container()->position(), Vec2(0, 0));
    list->scrollToStart(0.3f, false);
    // 0.3 s is 18 frames, so the list has to be at its start right after the last of them.
    frames(18);
    EXPECT_EQ(list->container()->position(), Vec2(0, 630 - 1650));
    // The top cell's box bottom, as the make-up screen reads it: container y + cell y.
    EXPECT_FLOAT_EQ(list->container()->position().y + list->item(0)->position().y, 630 - 120);
}

TEST_F(ListLayout, ZeroTimeScrollIsAJump) {
    ScrollList* list = scene->addChild(make<ScrollList>(ListDirection::Horizontal));
    list->setContentSize({100, 100});
    list->addItem(make<PlainWidget>(Size{300, 100}));
    // No frame is run after this call: the container must already stand at 100 - 300 = -200, and
    // easing makes no difference.
    list->scrollToEnd(0, true);
    EXPECT_EQ(list->container()->position(), Vec2(-200, 0));
    EXPECT_FALSE(list->scrolling());
}

}  // namespace
