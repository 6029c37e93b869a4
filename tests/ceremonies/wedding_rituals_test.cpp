// The six rituals by real touches: in order, with every stray touch of a
// ritual not yet due ignored; the two ritual-1 spots in either order; copies
// that go home; the timed pictures' touch lock; the setho rub; the mangalsutra
// dragged short and then home; a touch the system cancels.
#include "tests/ceremonies/wedding_fixture.h"

namespace {

using namespace wedding_testing;
using engine::Vec2;

// Nothing that belongs to a later (or earlier) ritual has happened.
void expectUntouched(WeddingScreen* w, int pending) {
    EXPECT_EQ(w->currentRitual, 0);
    EXPECT_EQ(w->heldItem, nullptr);
    EXPECT_FLOAT_EQ(w->sethoLayer->scaleX(), 0);
    EXPECT_FLOAT_EQ(w->mangalsutraLayer->scaleX(), 0);
    EXPECT_EQ(w->ritualOneSpotA->visible(), pending > 1);
    EXPECT_EQ(w->ritualOneSpotB->visible(), pending > 1);
    EXPECT_EQ(w->ritualTwoSpot->visible(), pending > 2);
    EXPECT_EQ(w->sethoMark->visible(), pending > 5);
    EXPECT_EQ(w->sethoTarget->opacity(), pending > 5 ? 255 : 0);
    EXPECT_FALSE(w->ritualSixMark->visible());
    EXPECT_FALSE(w->nextButton->visible());
    for (int k : {1, 2, 6}) EXPECT_FALSE(w->heldCopies[size_t(k)]->visible()) << "copy " << k;
}

class WeddingRituals : public WeddingTest {};

TEST_F(WeddingRituals, SixRitualsInOrderEachIgnoringWhatIsNotYetItsTurn) {
    start();
    engine::Size visible = d().engine().view().visibleSize();
    engine::Rect screenRect{0, 0, visible.width, visible.height};
    size_t penalBefore = 0;
    for (auto& e : d().events("sound")) penalBefore += e.value("file", "") == "Penal_1.mp3";
    EXPECT_EQ(penalBefore, 1u);

    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("ritual " + std::to_string(k));
        ASSERT_TRUE(waitForItem(d(), k));
        // Only item k is in reach: the used ones left to the left, the others wait to the right.
        for (int j = 1; j <= 6; ++j) {
            engine::Rect box = w()->panelItems[size_t(j)]->worldBoundingBox();
            EXPECT_EQ(screenRect.intersects(box), j == k) << "item " << j;
        }
        // Rubbing the setho's place and dragging over the mangalsutra's, away from the panel.
        d().drag(at(w()->sethoTarget) + Vec2(0, 6), at(w()->sethoTarget) - Vec2(0, 6), 6);
        d().drag(at(w()->ritualOneSpotB), at(w()->mangalsutraTarget), 6);
        d().run(0.4);
        expectUntouched(w(), k);
        // Ritual 1's copy dropped on ritual 2's spot goes home.
        if (k == 1) {
            d().drag(at(w()->panelItems[1]), at(w()->ritualTwoSpot), 10);
            d().run(0.4);
            expectUntouched(w(), k);
        }

        switch (k) {
        case 1: ASSERT_TRUE(playRitualOne(d())); break;
        case 2: ASSERT_TRUE(playRitualTwo(d())); break;
        case 3:
        case 4:
            ASSERT_TRUE(tapItem(d(), k));
            d().run(1.0);
            for (auto* petal : w()->petals) EXPECT_TRUE(petal->isActive());
            ASSERT_TRUE(waitFor(d(), [&] { return d().engine().input().enabled(); }, 6));
            for (auto* petal : w()->petals) {
                EXPECT_FALSE(petal->isActive());
                EXPECT_FLOAT_EQ(petal->scaleX(), 0);
            }
            break;
        case 5: ASSERT_TRUE(playRitualFive(d())); break;
        case 6: ASSERT_TRUE(playRitualSix(d())); break;
        }
    }
    ASSERT_TRUE(waitFor(d(), [&] { return w()->nextButton->visible(); }, 2));
    EXPECT_EQ(completeLevel(), 15);
    for (auto* petal : w()->petals) EXPECT_TRUE(petal->isActive());
    for (engine::Node* n : std::initializer_list<engine::Node*>{w()->nextButton, w()->menuButton, w()->moreButton,
                                                                w()->panelSprite})
        EXPECT_EQ(n->globalZ(), 12);
    size_t penal = 0;
    for (auto& e : d().events("sound")) penal += e.value("file", "") == "Penal_1.mp3";
    EXPECT_EQ(penal, 6u);
}

TEST_F(WeddingRituals, AnItemSlidingInIgnoresATouch) {
    start();
    ASSERT_TRUE(playRitualOne(d()));
    ASSERT_TRUE(playRitualTwo(d()));
    // Item 3 slides in from 0.5 s after ritual 2 ends; catch it halfway.
    engine::Sprite* item = w()->panelItems[3];
    ASSERT_TRUE(waitFor(d(), [&] { return item->isRunningActions() && at(item).x < 700; }, 2));
    ASSERT_TRUE(item->isRunningActions());
    d().tap(at(item));
    EXPECT_EQ(w()->currentRitual, 0);
    ASSERT_TRUE(waitForItem(d(), 3));
    d().tap(at(item));
    EXPECT_EQ(w()->currentRitual, 3);
}

TEST_F(WeddingRituals, RitualOneOnSpotBFirstPointsAtSpotAAndTakesTheSecondCopyThereOnly) {
    start();
    ASSERT_TRUE(dragItemOnto(d(), 1, w()->ritualOneSpotB));
    EXPECT_FALSE(w()->ritualOneSpotA->visible());
    // The hand now slides to spot A (after its 0.1 s wait and 0.1 s pop-in, 1 s of sliding).
    d().run(0.9);
    engine::Sprite* hand = w()->helper->handPointer;
    EXPECT_TRUE(hand->visible());
    EXPECT_NEAR(hand->position().x, w()->ritualOneSpotA->position().x, 0.01);
    EXPECT_NEAR(hand->position().y, w()->ritualOneSpotA->position().y, 0.01);
    // A second copy dropped on B again goes home; the panel item stays.
    d().drag(at(w()->panelItems[1]), at(w()->ritualOneSpotB), 10);
    d().run(0.4);
    EXPECT_FALSE(w()->ritualOneSpotA->visible());
    EXPECT_TRUE(w()->panelItems[1]->visible());
    EXPECT_EQ(w()->panelItems[1]->position(), w()->heldCopies[1]->position());
    ASSERT_TRUE(dragItemOnto(d(), 1, w()->ritualOneSpotA));
    EXPECT_TRUE(waitForItem(d(), 2));
}

TEST_F(WeddingRituals, ACopyReleasedOutsideTheSpotsGoesHomeAndTheRitualWaits) {
    start();
    Vec2 home = at(w()->panelItems[1]);
    d().drag(home, home + Vec2(0, 300), 10);
    EXPECT_TRUE(w()->heldCopies[1]->visible());
    EXPECT_EQ(w()->currentRitual, 0);
    d().run(0.35);
    EXPECT_FALSE(w()->heldCopies[1]->visible());
    EXPECT_NEAR(at(w()->heldCopies[1]).x, home.x, 0.01);
    EXPECT_NEAR(at(w()->heldCopies[1]).y, home.y, 0.01);
    EXPECT_TRUE(w()->panelItems[1]->visible());
    ASSERT_TRUE(playRitualOne(d()));
}

// From the tap, no touch and no key reaches the screen for 5.4 s plus 0.5 s.
struct LockCase {
    double after;  // seconds after the tap
    bool heard;
};
class TimedPictureLock : public WeddingTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TimedPictureLock, TheBackKeyIsHeardOnlyAfterFivePointNineSeconds) {
    start();
    playUpTo(3);
    double tapped = d().engine().time();
    press(at(w()->panelItems[3]));
    lift(at(w()->panelItems[3]));
    EXPECT_EQ(w()->currentRitual, 3);
    while (d().engine().time() < tapped + GetParam().after) d().frames(1);
    d().back();
    EXPECT_EQ(d().screen() == "WeddingScreen", !GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Bounds, TimedPictureLock, ::testing::Values(LockCase{5.85, false}, LockCase{5.95, true}),
                         [](const auto& info) { return info.param.heard ? "Heard" : "Ignored"; });

// Each move over the target darkens the mark by a third; the third reveals it on the bride.
struct RubCase {
    int moves;
    int opacity;
    bool marked;
};
class SethoRub : public WeddingTest, public ::testing::WithParamInterface<RubCase> {};

TEST_P(SethoRub, TheMarkShowsOnTheThirdMove) {
    start();
    playUpTo(5);
    ASSERT_TRUE(openSetho(d()));
    rubSetho(d(), GetParam().moves);
    EXPECT_EQ(w()->sethoTarget->opacity(), GetParam().opacity);
    EXPECT_EQ(w()->sethoMark->visible(), GetParam().marked);
    d().run(1.6);
    EXPECT_EQ(w()->sethoLayer->scaleX() > 0, !GetParam().marked);
    EXPECT_EQ(waitForItem(d(), 6), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(Moves, SethoRub, ::testing::Values(RubCase{2, 170, false}, RubCase{3, 255, true}),
                         [](const auto& info) { return std::to_string(info.param.moves) + "Moves"; });

TEST_F(WeddingRituals, TheMangalsutraDraggedShortGoesBackAndCanBeDraggedAgainToFinish) {
    start();
    playUpTo(6);
    ASSERT_TRUE(openMangalsutra(d()));
    Vec2 item = at(w()->panelItems[6]);
    Vec2 target = at(w()->mangalsutraTarget);
    // Released halfway, well below the target.
    d().drag(item, item + (target - item) * 0.4f, 10);
    d().run(0.35);
    EXPECT_FALSE(w()->heldCopies[6]->visible());
    EXPECT_FALSE(w()->mangalsutraTarget->visible());
    EXPECT_FLOAT_EQ(w()->mangalsutraLayer->scaleX(), 1);
    EXPECT_EQ(w()->currentRitual, 6);
    EXPECT_FALSE(w()->nextButton->visible());

    d().drag(item, target, 12);
    ASSERT_TRUE(waitFor(d(), [&] { return w()->nextButton->visible(); }, 2));
    EXPECT_TRUE(w()->mangalsutraTarget->visible());
    EXPECT_TRUE(w()->ritualSixMark->visible());
    EXPECT_EQ(completeLevel(), 15);
    d().run(0.8);
    EXPECT_FLOAT_EQ(w()->mangalsutraLayer->scaleX(), 0);
}

TEST_F(WeddingRituals, ATouchTheSystemCancelsLetsGoOfTheCopy) {
    start();
    Vec2 home = at(w()->panelItems[1]);
    press(home);
    moveTo(home + Vec2(0, 200));
    ASSERT_TRUE(w()->heldCopies[1]->visible());
    d().session().touch(engine::TouchPhase::Cancelled, home + Vec2(0, 200));
    d().frames(1);
    EXPECT_EQ(w()->heldItem, nullptr);
    d().run(0.35);
    EXPECT_FALSE(w()->heldCopies[1]->visible());
    ASSERT_TRUE(playRitualOne(d()));
}

}  // namespace
