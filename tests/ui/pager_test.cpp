// The paging widget: page layout, jumps, timed scrolls and swipes, set up the
// way the level map sets up its fourteen icons.
#include <cmath>
#include <vector>

#include "engine/ui/image_widget.h"
#include "engine/ui/pager.h"
#include "tests/ui/ui_fixture.h"

using namespace engine;
using E = engine::TouchEvent;

namespace {

constexpr int kPages = 14;

// A 640 x 876 pager centred at (320, 518): its left edge is at x = 0 and it
// spans y 80..956. Each page holds a 519 x 600 icon.
class PagerTest : public uitest::UiTest {
protected:
    PagerTest() {
        pager = scene->addChild(make<Pager>());
        pager->setContentSize({640, 876});
        pager->setAnchor({0.5f, 0.5f});
        pager->setPosition(320, 518);
        pager->setClippingEnabled(true);
        pager->setSwallowTouches(true);
        pager->setBounceEnabled(false);
        // An icon's 519 plus this margin, or plus the two 60.5 paddings, makes 640, the pager's
        // own width. At this size both ways of measuring a page agree; only the resizing test
        // tells them apart.
        pager->setItemMargin(121);
        pager->setLeftPadding(60.5f);
        pager->setRightPadding(60.5f);
        pager->removeAllPages();
        // Levels count from 1 and pages from 0, so the icon tagged 14 is page 13.
        for (int level = 1; level <= kPages; ++level) {
            auto icon = make<ImageWidget>(uitest::picture(519, 600));
            // Half the picture's size. The position doesn't last: the layout test expects the
            // pager to have moved the icon to the middle of its page.
            icon->setPosition(259.5f, 300);
            icon->setTouchEnabled(true);
            icon->setTag(level);
            icon->setTouchHandler(rec.handler());
            pager->addPage(icon);
        }
    }

    float x() const { return pager->container()->position().x; }
    // Where the level map bursts its sparkle: container x + icon x.
    float burstX(int level) const { return x() + pager->page(size_t(level - 1))->position().x; }

    Pager* pager = nullptr;
    // Every icon's handler holds a pointer to this recorder, so it has to stay in place while
    // touches are delivered.
    uitest::Recorder rec;
};

TEST_F(PagerTest, PagesArePagerWideAndIconsCentredOnThem) {
    // Stops the test on a wrong count, since the loop below indexes every page.
    ASSERT_EQ(pager->pageCount(), size_t(kPages));
    EXPECT_EQ(pager->container()->contentSize(), Size(640 * kPages, 876));
    for (int i = 0; i < kPages; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pager->page(size_t(i))->position().x, 320 + 640.0f * i);
        EXPECT_FLOAT_EQ(pager->page(size_t(i))->position().y, 438);
    }
    EXPECT_EQ(pager->currentPage(), 0);
    EXPECT_EQ(x(), 0);
}

TEST_F(PagerTest, JumpShowsThePageAtOnce) {
    pager->jumpToPage(kPages - 1);
    EXPECT_EQ(x(), -640.0f * (kPages - 1));
    EXPECT_EQ(pager->currentPage(), kPages - 1);
    // The container is at -8320 and the last icon at 320 + 640 * 13 = 8640 inside it, which leaves
    // 320.
    EXPECT_FLOAT_EQ(burstX(kPages), 320) << "the shown icon sits mid-screen";
    pager->jumpToPage(99);
    EXPECT_EQ(pager->currentPage(), kPages - 1) << "clamped";
    pager->jumpToPage(-3);
    EXPECT_EQ(pager->currentPage(), 0);
}

TEST_F(PagerTest, TimedScrollGlidesFromTheLastPageToTheOnePlayed) {
    pager->jumpToPage(13);
    pager->scrollToPage(8, 1.0f);
    frames(59);
    EXPECT_LT(x(), -640.0f * 8) << "not there one frame early";
    // The glide covers 3200 units in 60 frames. At a steady speed the last frame would still have
    // about 53 to go, so being within 1 unit proves the easing.
    EXPECT_GT(x(), -640.0f * 8 - 1) << "eases out: nearly there";
    frames(1);
    EXPECT_EQ(x(), -640.0f * 8);
    EXPECT_EQ(pager->currentPage(), 8);
    EXPECT_FLOAT_EQ(burstX(9), 320);
    EXPECT_FALSE(pager->scrolling());

    // The third argument turns the easing off. Half of 30 frames must land exactly on page 9,
    // between 8 and 10; an eased-out glide would already be past it.
    pager->scrollToPage(10, 0.5f, false);
    frames(15);
    EXPECT_FLOAT_EQ(x(), -640.0f * 9) << "steady speed: halfway at half time";
}

struct Swipe {
    const char* what;
    float dx;
    int frames;
    // Resting the finger for 20 frames lets its speed die away, so the release is judged by
    // distance alone.
    bool holdBeforeLifting;
    int page;  // from page 5
};

TEST_F(PagerTest, ReleaseSnapsToTheNearestPageOrFlicksToTheNext) {
    // Half a page is 320. A drag of -400 leaves the container at -3600, 240 from page 6 and 400
    // from page 5, so it turns; -200 stays nearer page 5. The flicks move only 60, but at 20 units
    // a frame, and turn by speed.
    Swipe cases[] = {
        {"short slow drag left returns", -200, 20, true, 5},
        {"long slow drag left turns", -400, 20, true, 6},
        {"long slow drag right turns back", 400, 20, true, 4},
        {"quick flick left turns", -60, 3, false, 6},
        {"quick flick right turns back", 60, 3, false, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        pager->jumpToPage(5);
        // The finger stays down, so the position can be checked before any snap begins.
        drag({320, 500}, {320 + c.dx, 500}, c.frames, false);
        EXPECT_FLOAT_EQ(x(), -640.0f * 5 + c.dx) << "follows the finger";
        if (c.holdBeforeLifting) frames(20);
        touch(TouchPhase::Ended, {320 + c.dx, 500});
        // Half a second has to cover the whole snap, because the position is then compared
        // exactly.
        frames(30);
        EXPECT_EQ(x(), -640.0f * c.page);
        EXPECT_EQ(pager->currentPage(), c.page);
        EXPECT_EQ(rec.events.back(), E::CANCELED) << "the icon under the finger lost the touch";
    }
}

TEST_F(PagerTest, NoBounceStopsAtTheEnds) {
    // A rightward drag on page 0 would pull the container to +200; with bounce off it must not
    // move even while the finger is down.
    drag({320, 500}, {520, 500}, 10, false);
    EXPECT_EQ(x(), 0);
    touch(TouchPhase::Ended, {520, 500});
    frames(30);
    EXPECT_EQ(pager->currentPage(), 0);
}

TEST_F(PagerTest, TapOnTheShownIconReachesIt) {
    pager->jumpToPage(3);
    tap({320, 500});
    EXPECT_EQ(rec.events, (std::vector<E>{E::BEGAN, E::ENDED}));
    EXPECT_EQ(x(), -640.0f * 3);
    // The next page's icon lies outside the clipped view.
    rec.events.clear();
    tap({700, 500});
    EXPECT_TRUE(rec.events.empty());
}

// A pager keeps the lists' bound: 10 units is still a tap on the icon, just
// past it the quick little move is a swipe to the page before.
TEST_F(PagerTest, TenUnitsIsTheLastTap) {
    struct Case {
        float dx;
        E last;
        int page;
    };
    // Both distances are exact in a float, so the bound is tested without rounding. 10.5 units is
    // far below half a page; it turns back to page 2 only because it is covered in one frame.
    for (Case c : {Case{10.0f, E::ENDED, 3}, Case{10.5f, E::CANCELED, 2}}) {
        rec.events.clear();
        pager->jumpToPage(3);
        touch(TouchPhase::Began, {320, 500});
        touch(TouchPhase::Moved, {320 + c.dx, 500});
        touch(TouchPhase::Ended, {320 + c.dx, 500});
        frames(30);
        EXPECT_EQ(rec.events.back(), c.last) << c.dx;
        EXPECT_EQ(pager->currentPage(), c.page) << c.dx;
    }
}

TEST_F(PagerTest, ResizingKeepsPagesPagerWide) {
    pager->jumpToPage(2);
    pager->setContentSize({320, 876});
    // Page 1 now starts at 320 and its middle is 160 further on. Pages sized by icon and margin
    // would have stayed 640 apart.
    EXPECT_FLOAT_EQ(pager->page(1)->position().x, 320 + 160);
    EXPECT_EQ(pager->container()->contentSize().width, 320.0f * kPages);
    pager->removeAllPages();
    EXPECT_EQ(pager->pageCount(), 0u);
    // Removing the pages while page 2 is shown must also reset the current page and the
    // container's position.
    EXPECT_EQ(pager->currentPage(), 0);
    EXPECT_EQ(x(), 0);
}

}  // namespace
