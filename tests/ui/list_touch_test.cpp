// Touches on scrolling lists and their items: taps reach the item, drags scroll
// the list and cancel the item, swallowing, inertia and bounce.
#include <cmath>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/ui/image_widget.h"
#include "engine/ui/plain_widget.h"
#include "engine/ui/scroll_list.h"
#include "tests/ui/ui_fixture.h"

using namespace engine;
using E = engine::TouchEvent;

namespace {

// A horizontal list 300 x 100 at the scene's origin with five 80 x 60 pictures
// (margin 20, left padding 10): item i's centre is at x = 50 + 100 i, y = 50.
class ListTouch : public uitest::UiTest {
protected:
    ListTouch() {
        screen = scene->addChild(make<Layer>());
        auto* screenTouches = screen->addListener(make<TouchesListener>());
        screenTouches->onBegan = [this](const std::vector<Touch>&) { ++screenBegan; };
        screenTouches->onEnded = [this](const std::vector<Touch>&) { ++screenEnded; };

        list = scene->addChild(make<ScrollList>(ListDirection::Horizontal));
        list->setContentSize({300, 100});
        list->setItemMargin(20);
        list->setLeftPadding(10);
        list->setClippingEnabled(true);
        list->setSwallowTouches(true);
        for (int i = 0; i < 5; ++i) {
            auto* item = list->addItem(make<ImageWidget>(uitest::picture(80, 60)));
            item->setTouchEnabled(true);
            item->setTouchHandler(rec[i].handler());
            items.push_back(item);
        }
        // length 10 + 5 * 80 + 4 * 20 = 490: the end lies 190 units on
    }

    Layer* screen = nullptr;
    ScrollList* list = nullptr;
    std::vector<ImageWidget*> items;
    uitest::Recorder rec[5];
    int screenBegan = 0, screenEnded = 0;
};

TEST_F(ListTouch, TapOnAnItemEndsOnThatItem) {
    tap({150, 50});
    EXPECT_EQ(rec[1].events, (std::vector<E>{E::BEGAN, E::ENDED}));
    EXPECT_TRUE(rec[0].events.empty());
    EXPECT_EQ(list->container()->position(), Vec2(0, 0));
}

TEST_F(ListTouch, SmallWobbleStaysATap) {
    touch(TouchPhase::Began, {150, 50});
    touch(TouchPhase::Moved, {158, 52});
    touch(TouchPhase::Ended, {158, 52});
    EXPECT_EQ(rec[1].events, (std::vector<E>{E::BEGAN, E::MOVED, E::ENDED}));
    EXPECT_EQ(list->container()->position(), Vec2(0, 0));
}

// The tap-versus-drag bound is 10 units along the list: up to it the finger
// still taps, just past it the list drags and the item is cancelled.
TEST_F(ListTouch, TenUnitsIsTheLastTap) {
    struct Case {
        float dx;
        bool drags;
    };
    for (Case c : {Case{-9.5f, false}, Case{-10.0f, false}, Case{-10.5f, true}, Case{-11.0f, true}}) {
        rec[1].events.clear();
        list->jumpToStart();
        touch(TouchPhase::Began, {150, 50});
        touch(TouchPhase::Moved, {150 + c.dx, 50});
        EXPECT_EQ(list->dragging(), c.drags) << c.dx;
        touch(TouchPhase::Ended, {150 + c.dx, 50});
        EXPECT_EQ(rec[1].events.back(), c.drags ? E::CANCELED : E::ENDED) << c.dx;
    }
}

TEST_F(ListTouch, DragPastTheThresholdScrollsAndCancelsTheItem) {
    touch(TouchPhase::Began, {150, 50});
    touch(TouchPhase::Moved, {145, 50});
    EXPECT_FALSE(list->dragging());
    touch(TouchPhase::Moved, {110, 50});
    EXPECT_TRUE(list->dragging());
    EXPECT_EQ(rec[1].events, (std::vector<E>{E::BEGAN, E::MOVED, E::MOVED, E::CANCELED}));
    EXPECT_FLOAT_EQ(list->container()->position().x, -40) << "the content follows the finger from where it began";
    touch(TouchPhase::Moved, {90, 50});
    EXPECT_FLOAT_EQ(list->container()->position().x, -60);
    // Back over the item and up: the item heard its CANCELED and nothing after.
    touch(TouchPhase::Ended, {150, 50});
    EXPECT_EQ(rec[1].events.back(), E::CANCELED);
    EXPECT_EQ(rec[1].events.size(), 4u);
}

TEST_F(ListTouch, VerticalListsDragAlongY) {
    list->removeFromParent();
    auto* column = scene->addChild(make<ScrollList>(ListDirection::Vertical));
    column->setContentSize({100, 200});
    uitest::Recorder r;
    for (int i = 0; i < 4; ++i) {
        auto* cell = column->addItem(make<PlainWidget>(Size{100, 100}));
        cell->setTouchEnabled(true);
        if (i == 1) cell->setTouchHandler(r.handler());
    }
    // The container starts at y = 200 - 400; item 1 shows at y 0..100.
    ASSERT_EQ(column->container()->position(), Vec2(0, -200));
    drag({50, 50}, {50, 80}, 3);
    EXPECT_EQ(r.events.front(), E::BEGAN);
    EXPECT_EQ(r.events.back(), E::CANCELED);
    EXPECT_FLOAT_EQ(column->container()->position().y, -170) << "dragging up moves the content up";
    EXPECT_GT(column->scrollOffset(), 0);
}

struct SwallowCase {
    bool swallow;
    Vec2 at;
    int screenHears;
};

TEST_F(ListTouch, SwallowingKeepsTheTouchFromTheScreen) {
    for (SwallowCase c : {SwallowCase{true, {150, 50}, 0}, SwallowCase{true, {5, 90}, 0},
                          SwallowCase{false, {150, 50}, 1}, SwallowCase{true, {150, 300}, 1}}) {
        SCOPED_TRACE(testing::Message() << "swallow " << c.swallow << " at " << c.at.x << "," << c.at.y);
        list->setSwallowTouches(c.swallow);
        screenBegan = screenEnded = 0;
        drag(c.at, c.at + Vec2(-30, 0), 3);
        EXPECT_EQ(screenBegan, c.screenHears);
        EXPECT_EQ(screenEnded, c.screenHears);
        list->jumpToStart();
    }
}

TEST_F(ListTouch, ItemsThatSwallowStillLetTheirListScroll) {
    items[1]->setSwallowTouches(true);
    list->setSwallowTouches(false);
    drag({150, 50}, {100, 50}, 5);
    EXPECT_FLOAT_EQ(list->container()->position().x, -50);
    EXPECT_EQ(screenBegan, 1) << "the list does not swallow, so the screen hears it";
}

TEST_F(ListTouch, ItemsOutsideTheClippedViewTakeNoTouch) {
    // Item 3 spans x 310..390, right of the 300-wide view.
    list->setSwallowTouches(false);
    tap({350, 50});
    EXPECT_TRUE(rec[3].events.empty());
    EXPECT_EQ(screenBegan, 1);
    list->setClippingEnabled(false);
    tap({350, 50});
    EXPECT_EQ(rec[3].events, (std::vector<E>{E::BEGAN, E::ENDED}));
    // Scrolled into view it takes touches again.
    list->setClippingEnabled(true);
    list->jumpToEnd();
    tap({350 - 190, 50});
    EXPECT_EQ(rec[3].events.size(), 4u);
}

struct Blocked {
    const char* why;
    void (*apply)(ListTouch&, ScrollList*, ImageWidget*);
};

TEST_F(ListTouch, HiddenDisabledOrCollapsedItemsTakeNoTouch) {
    Blocked cases[] = {
        {"item hidden", [](ListTouch&, ScrollList*, ImageWidget* w) { w->setVisible(false); }},
        {"list hidden", [](ListTouch&, ScrollList* l, ImageWidget*) { l->setVisible(false); }},
        {"list at scale 0", [](ListTouch&, ScrollList* l, ImageWidget*) { l->setScale(0); }},
        {"item disabled", [](ListTouch&, ScrollList*, ImageWidget* w) { w->setEnabled(false); }},
        {"item touch off", [](ListTouch&, ScrollList*, ImageWidget* w) { w->setTouchEnabled(false); }},
        {"list removed", [](ListTouch&, ScrollList* l, ImageWidget*) { l->removeFromParent(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        rec[1].events.clear();
        RefPtr<ScrollList> keep(list);
        c.apply(*this, list, items[1]);
        tap({150, 50});
        EXPECT_TRUE(rec[1].events.empty());
        // Undo for the next case.
        if (!list->parent()) scene->addChild(keep);
        list->setVisible(true);
        list->setScale(1);
        items[1]->setVisible(true);
        items[1]->setEnabled(true);
        items[1]->setTouchEnabled(true);
        tap({150, 50});
        EXPECT_EQ(rec[1].events, (std::vector<E>{E::BEGAN, E::ENDED})) << "works again once undone";
    }
}

TEST_F(ListTouch, AHandlerMayRemoveItsItem) {
    items[1]->setTouchHandler([](Widget* w, E t) {
        if (t == E::ENDED) w->removeFromParent();
    });
    tap({150, 50});
    EXPECT_EQ(list->itemCount(), 4u);
    tap({150, 50});  // nothing there to hear it any more
}

TEST_F(ListTouch, AFlingCoastsOnAndStopsInsideTheEnds) {
    drag({250, 50}, {200, 50}, 5);  // 600 units a second
    float atRelease = list->scrollOffset();
    EXPECT_FLOAT_EQ(atRelease, 50);
    frames(1);
    EXPECT_GT(list->scrollOffset(), atRelease) << "keeps gliding after the finger lifts";
    frames(300);
    EXPECT_FALSE(list->scrolling());
    EXPECT_GT(list->scrollOffset(), atRelease + 50);
    EXPECT_LE(list->scrollOffset(), list->maxScroll());
}

// After the finger lifts, the glide's speed falls as exp(-4 t): whatever the
// speed at release, a frame's glide half a second later is e^-2 of the first
// frame's, and the glide ends once it is slower than 10 units a second.
TEST_F(ListTouch, AGlideSlowsAsExpMinusFourT) {
    drag({250, 50}, {225, 50}, 5);
    std::vector<float> offsets{list->scrollOffset()};
    while (list->scrolling() && offsets.size() < 400) {
        frames(1);
        offsets.push_back(list->scrollOffset());
    }
    ASSERT_GT(offsets.size(), 32u);
    auto glide = [&](size_t frame) { return offsets[frame] - offsets[frame - 1]; };
    EXPECT_NEAR(glide(31) / glide(1), std::exp(-2.0f), 0.002f);
    const float frameSeconds = 1.0f / 60;
    // The last frame moved at 10 units/s or more and left the speed under it.
    float last = glide(offsets.size() - 1);
    EXPECT_GE(last, 10 * frameSeconds);
    EXPECT_LT(last, 10 * frameSeconds * std::exp(4 * frameSeconds));
}

TEST_F(ListTouch, HoldingStillBeforeLiftingDoesNotCoast) {
    drag({250, 50}, {200, 50}, 5, false);
    frames(20);
    touch(TouchPhase::Ended, {200, 50});
    frames(5);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 50);
    EXPECT_FALSE(list->scrolling());
}

TEST_F(ListTouch, BounceLetsADragPullPastTheEndAndSpringsBack) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        list->setBounceEnabled(bounce);
        list->jumpToStart();
        drag({100, 50}, {160, 50}, 6, false);  // pulling the start 60 units to the right
        EXPECT_FLOAT_EQ(list->container()->position().x, bounce ? 30 : 0);
        touch(TouchPhase::Ended, {160, 50});
        frames(40);
        EXPECT_EQ(list->container()->position(), Vec2(0, 0));
        EXPECT_FALSE(list->scrolling());
    }
}

TEST_F(ListTouch, ATouchCatchesAGlidingList) {
    drag({250, 50}, {200, 50}, 5);
    frames(3);
    ASSERT_TRUE(list->scrolling());
    touch(TouchPhase::Began, {150, 50});
    float caught = list->scrollOffset();
    frames(5);
    EXPECT_FLOAT_EQ(list->scrollOffset(), caught);
    touch(TouchPhase::Ended, {150, 50});
}

}  // namespace

namespace {

TEST_F(ListTouch, AScrollStartedByATouchHandlerFirstMovesNextFrame) {
    // The list is still gliding (its frame step is live) when a tap asks for the end.
    drag({250, 50}, {200, 50}, 5);
    ASSERT_TRUE(list->scrolling());
    auto* button = scene->addChild(make<PlainWidget>(Size{50, 50}));
    button->setPosition(0, 400);
    button->setTouchEnabled(true);
    button->setTouchHandler([this](Widget*, E t) {
        if (t == E::ENDED) list->scrollToStart(1.0f, false);
    });
    touch(TouchPhase::Began, {25, 425});
    float from = list->scrollOffset();
    touch(TouchPhase::Ended, {25, 425});  // the handler runs in this frame
    EXPECT_FLOAT_EQ(list->scrollOffset(), from) << "no step in the frame of the call";
    frames(59);
    EXPECT_GT(list->scrollOffset(), 0);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 0);
}

}  // namespace
