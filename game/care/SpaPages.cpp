// The facial spa's page advance, its waiting clock and the end of the level.
#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/care/spa_View.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
constexpr uint8_t kUsedUp = 150, kCounted = 151;
constexpr float kPageWidth = 768;  // of the panel strip, not scaled
const Vec2 kClockAway{10000, 10000};
}  // namespace

void spa_View::chack_View() {
    bool allDone = true;
    for (int t = 1; t <= kTools; ++t) allDone = allDone && doneFlags[size_t(t)];
    if (allDone && !isCompleteShown) {
        // Reported now, not a second later: leaving by the back key straight
        // after the last tool keeps the level. (That also raises
        // "CompleteLevel" past 2, so nothing else here needs to.)
        displayCompletePopup();
        playEffectOnce("Level_Over_Done.mp3");
        finaleEmitter->reset();
        isCompleteShown = true;
    }

    // The first pair whose two icons are used up turns the page; its first
    // icon is then marked counted, so it never turns it again.
    static const int kPairs[5][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    for (int k = 0; k < 5; ++k) {
        Sprite* a = toolIcons[size_t(kPairs[k][0])];
        Sprite* b = toolIcons[size_t(kPairs[k][1])];
        if (a->opacity() != kUsedUp || b->opacity() != kUsedUp) continue;
        resetView();
        panelStrip->run(act::sequence(
            act::delay(0.6f),
            act::moveTo(0.5f, {panelStrip->position().x - kPageWidth, GameLayerPositionY * designScaleY()})));
        setToucheOff(1.1f);
        pageIndex = k + 1;
        layer_opacity();
        a->setOpacity(kCounted);
        return;
    }
    if (toolIcons[11]->opacity() == kUsedUp && toolIcons[12]->opacity() == kUsedUp) {
        pageIndex = 5;
        nextButton->setVisible(true);
        setToucheOff(0.5f);
        toolIcons[11]->setOpacity(kCounted);
        mask->setPosition(parkingPoint());
    }
}

void spa_View::displayCompletePopup() { GameApp::levelComplete(layout().level); }

// ---- the waiting clock -------------------------------------------------------------------------

void spa_View::visibleClock(bool show) {
    if (show) {
        showClock(&spa_View::visibleClock);
        return;
    }
    sliceCount = 0;
    hideClock();
    resetSliceTargets();
    auto sliceBack = [this] {
        for (Sprite* icon : sliceIcons) icon->setVisible(true);
        sliceImage->setTag(100);
        resetSliceTargets();
    };
    returnToPanel(sliceImage, {416, 172}, sliceBack);
    returnToPanel(heldTools[10], {488, 172}, sliceBack);
    heldTools[10]->setTag(100);
    clockStepDone(10);
}

void spa_View::visibleClock_2(bool show) {
    if (show) {
        showClock(&spa_View::visibleClock_2);
        return;
    }
    padCount = 0;
    hideClock();
    resetPadTargets();
    // The pads go on only once: each icon is used up when its pad is back.
    auto padBack = [this](int k) {
        return [this, k] {
            for (Sprite* icon : padIcons) icon->setVisible(true);
            resetPadTargets();
            padIcons[size_t(k)]->setOpacity(kUsedUp);
        };
    };
    returnToPanel(padImage, {419, 176}, padBack(0));
    returnToPanel(heldTools[12], {490, 178}, padBack(1));
    clockStepDone(12);
}

void spa_View::showClock(void (spa_View::*hide)(bool)) {
    // Reopened by the clock's own end (0.5 s after it hides, 6.0 s from here),
    // or later when that end turns the page.
    setToucheOff(7.5f);
    clockOverlay->setTag(1);
    clockOverlay->setPosition(screenSize.width * 0.5f, screenSize.height * 0.5f);
    clockOverlay->run(act::scaleTo(0.2f, designScaleX(), designScaleY()));
    // The hour hand sets the clock's length: 0.5 + 4 + 1 s.
    hourHand->run(act::sequence(act::delay(0.5f), act::rotateBy(4.0f, 30), act::delay(1.0f),
                                act::call([this, hide] { (this->*hide)(false); })));
    minuteHand->run(act::sequence(act::delay(0.5f),
                                  act::repeat(act::sequence(act::rotateTo(1.0f, 180), act::rotateTo(1.0f, 360)), 2)));
    secondHand->run(act::sequence(act::delay(0.5f),
                                  act::repeat(act::sequence(act::rotateTo(0.1f, 180), act::rotateTo(0.1f, 360)), 20)));
}

void spa_View::hideClock() {
    setToucheOff(0.5f);
    clockOverlay->setTag(0);
    clockOverlay->setScale(0);
    clockOverlay->setPosition(kClockAway);
    stopEffect(clockSound);
}

void spa_View::clockStepDone(int tool) {
    sparkle->setPosition(320, 568);
    doneFlags[size_t(tool)] = true;
    toolIcons[size_t(tool)]->setOpacity(kUsedUp);
    // The burst (which silences every sound) before the page check, so the
    // level's closing sound is not cut off the moment it starts.
    showToolParticle();
    chack_View();
}

void spa_View::returnToPanel(Sprite* item, Vec2 panelSpot, std::function<void()> back) {
    item->stopAllActions();
    item->run(act::sequence(act::delay(0.5f), act::moveTo(0.5f, panelSpot), act::place(parkingPoint()),
                            act::call(std::move(back))));
}
