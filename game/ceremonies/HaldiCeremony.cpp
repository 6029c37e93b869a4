// The haldi ceremony itself: the figure and its erase canvas, the bowl, the
// haldi hand and the shower, the clock that shows the paste resting, the end.
#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/ceremonies/HaldiScreen.h"
#include "game/kit/HeldShower.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {

// Builds and runs the rubbing and washing half of the screen. The bare figure is copied into a
// canvas lying over the pasted figure, so rubbing erases the canvas and the paste appears from
// underneath; washing then fades the paste overlay itself. A touch that begins on an icon picks up
// its tool, moves rub or shower with the tool held, and tool_1_completed hands over from hand to
// shower on fixed delays while the clock shows. tool_2_completed ends the level. The play area has
// to build the figure, then the canvas, then take the snapshot.
constexpr int kHaldiTag = 1;
// Where the tool bursts, over the figure (a design point of the play area).
constexpr Vec2 kBurstPoint{316, 708};
}  // namespace

// ---- creation ---------------------------------------------------------------------

void HaldiScreen::createPlayArea() {
    playLayer = addChild(make<Layer>());
    playLayer->setPosition(GameLayerPositionX, GameLayerPositionY);

    character = playLayer->addChild(make<Sprite>(shown->character));
    character->setScale(designScaleX(), designScaleY());
    character->setPosition(designed(shown->position));
    haldiOverlay = character->addChild(make<Sprite>(shown->haldi), 0, kHaldiTag);
    Size c = character->contentSize();
    haldiOverlay->setPosition(c.width / 2, c.height / 2);

    eraserDot = addEraserDot(*this);
    eraseCanvas = addEraseCanvas(*playLayer);
    resetTexture();
    haldiOverlay->setOpacity(255);
    DummyPushBack();
}

// The overlay must be hidden while the snapshot is taken: the canvas has to hold the bare figure,
// or erasing it would uncover the same picture. The figure, its overlay and the canvas must exist
// before this runs.
void HaldiScreen::resetTexture() {
    haldiOverlay->setOpacity(0);
    snapshotInto(*eraseCanvas, *playLayer, *character);
    haldiOverlay->setOpacity(255);
}

// Scales the row's design points into play-layer points, the space in which rubHaldi and
// showerHaldi test the finger; the row itself stays unchanged.
void HaldiScreen::DummyPushBack() {
    std::vector<Vec2> points;
    for (Vec2 p : shown->pathPoints) points.push_back(designed(p));
    pathPoints.reset(std::move(points));
}

void HaldiScreen::createPanel() {
    toolPanelLayer = addChild(make<Layer>());
    toolPanelLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    auto add = [&](const char* picture, Vec2 at) {
        Sprite* s = toolPanelLayer->addChild(make<Sprite>(picture));
        s->setScale(designScaleX(), designScaleY());
        s->setPosition(designed(at));
        return s;
    };
    add("MUS_Panel1.png", {320, 15});
    // Bowl and hand both have 800 design units to travel in toolComeEffect (940 to 140 and 1300 to
    // 500), so they slide in side by side at one speed.
    bowl = add("HG_Bowl.png", {940, 120});
    handIcon = add("HG_Hand.png", {1300, 140});
    showerIcon = add("HMS_Tool_3.png", {960, 100});
    showerIcon->setAnchor({0.5f, 0.35f});

    // The held hand hangs on the screen, not on the panel layer, so the ceremony's touch methods
    // pass on the touch point without converting it.
    heldHand = addChild(make<Sprite>("HG_Hand.png"));
    heldShower = addHeldShower(*this);
    for (Sprite* held : {heldHand, heldShower}) {
        held->setScale(designScaleX(), designScaleY());
        // At rest in the panel, wherever the play area lies: it slides home there.
        held->setPosition(playAreaPoint(320, 100));
        held->setVisible(false);
    }
}

void HaldiScreen::createClock() {
    // Centred over the figure, as the rest of the play area.
    clockLayer = addChild(make<Layer>(), 100);
    clockLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    // Scale 0 keeps the clock out of sight until displayClock sets it to 1.
    clockLayer->setScale(0);
    auto add = [&](Node* parent, const char* picture, Vec2 at, int z = 0) {
        Sprite* s = parent->addChild(make<Sprite>(picture), z);
        s->setScale(designScaleX(), designScaleY());
        s->setPosition(at);
        return s;
    };
    add(clockLayer, "BG_BLACK.png", designed({320, 568}));
    clockFace = add(clockLayer, "Clock.png", designed({320, 568}));
    constexpr Vec2 kHandsPivot{112, 117};
    constexpr int kHandsZ = 500;
    hourHand = add(clockFace, "Clock_Small.png", kHandsPivot, kHandsZ);
    hourHand->setAnchor({0.5f, 0});
    minuteHand = add(clockFace, "Clock_Big.png", kHandsPivot, kHandsZ);
    minuteHand->setAnchor({0.5f, 0});
    secondHand = add(clockFace, "Clock_Second.png", kHandsPivot, kHandsZ);
    // The pivot sits at 30 percent of the length, which leaves the second hand a tail behind the
    // centre; the other two turn about their lower end.
    secondHand->setAnchor({0.5f, 0.3f});
    add(clockFace, "Clock_Round.png", kHandsPivot, kHandsZ);
}

// ---- the panel --------------------------------------------------------------------

void HaldiScreen::toolComeEffect(int which, float delay) {
    // When tool_completedHaldi_last calls this, the stir loop has yet to start (0.3 s later), so
    // it is not cut off here.
    stopLoopSound();
    auto slideIn = [delay](Sprite* s, Vec2 to, bool sound) {
        std::vector<ActionPtr> steps;
        steps.push_back(act::delay(delay));
        if (sound) steps.push_back(act::call([] { playEffectOnce("Penal_1.mp3"); }));
        steps.push_back(act::moveTo(0.3f, designed(to)));
        s->run(act::sequence(std::move(steps)));
    };
    if (which == 1) {
        slideIn(bowl, {140, 120}, true);
        slideIn(handIcon, {500, 140}, false);
    } else if (which == 2) {
        slideIn(showerIcon, {320, 100}, true);
    }
}

// ---- touches ----------------------------------------------------------------------

void HaldiScreen::ceremonyTouchBegan(Vec2 p) {
    // The stroke starts where the finger lands, so the first move stamps only
    // the way the finger went.
    stroke.start(inNode(playLayer, p));
    if (held.held()) return;
    Vec2 inPanel = inNode(toolPanelLayer, p);
    struct Pick {
        Sprite* icon;
        Sprite* image;
        int tool;
        const char* loop;
    };
    for (const Pick& t : {Pick{handIcon, heldHand, kHaldiHand, "rub.mp3"},
                          Pick{showerIcon, heldShower, kShower, "Shower.mp3"}}) {
        if (!iconTakesTouch(*t.icon, inPanel)) continue;
        pickUp(t.icon, t.image, t.tool, p);
        // Only one loop id is kept, so a loop has to be stopped before another starts; putDown,
        // rubHaldi and showerHaldi see to that.
        loopSound = playEffectLooped(t.loop);
        return;
    }
}

void HaldiScreen::ceremonyTouchMoved(Vec2 p) {
    Vec2 inPlay = inNode(playLayer, p);
    stroke.current = inPlay;
    held.follow(p);
    if (held.tool() == kHaldiHand) rubHaldi(inPlay);
    else if (held.tool() == kShower) showerHaldi(inPlay);
}

void HaldiScreen::rubHaldi(Vec2 atFinger) {
    // The hand works under the finger itself.
    stampStroke(*eraseCanvas, *eraserDot, stroke, atFinger);
    constexpr size_t kLeftWhenDone = 2;
    if (!pathPoints.coverFirstInside(reachAt(*eraserDot, atFinger), kLeftWhenDone)) return;
    // The finger may have missed places between the points, so the rest of the bare figure is
    // wiped away and the paste shows whole before the shower fades it.
    eraseCanvas->clear();
    stopLoopSound();
    tool_1_completed();
}

void HaldiScreen::showerHaldi(Vec2 atFinger) {
    // The water falls 130 units above the finger.
    constexpr float kShowerReach = 130;
    if (!pathPoints.anyInside(reachAt(*eraserDot, atFinger + Vec2{0, kShowerReach}))) return;
    // At 0 the wash is already over; without this check a further move would complete the tool
    // again.
    if (haldiOverlay->opacity() == 0) return;
    constexpr int kWashStep = 5;
    // From 255 in steps of 5 the paste is gone at the 51st move that reaches a point. The max
    // holds the value at 0, since a negative one would wrap in uint8_t.
    haldiOverlay->setOpacity(uint8_t(std::max(0, haldiOverlay->opacity() - kWashStep)));
    if (haldiOverlay->opacity() > 0) return;
    stopLoopSound();
    tool_2_completed();
}

// ---- the ends of the two tools ----------------------------------------------------------

void HaldiScreen::tool_1_completed() {
    // The paste rests: no touch until the shower is in place.
    setToucheOff(3.0f);
    // In seconds from here: the bowl shows at 0.3 and is gone by 0.9, the clock stands from 0.6 to
    // 2.6, and the shower slides from 2.7 to 3.0, arriving just as touches return. These delays
    // have to be changed together.
    held.putAway(designed(kPanelExit));
    retireIcon(bowl, 0.3f, 0.3f);
    hintHelper->parti_main(playAreaPoint(kBurstPoint.x, kBurstPoint.y), 0);
    displayClock(0.6f);
    toolComeEffect(2, 2.7f);
}

void HaldiScreen::displayClock(float delay) {
    constexpr float kShown = 2;
    clockLayer->run(act::sequence(act::delay(delay), act::call([this] { clockLayer->setScale(1); }),
                                  act::delay(kShown), act::call([this] { clockLayer->setScale(0); })));
    hourHand->run(act::rotateBy(2, 30));
    minuteHand->run(act::sequence(act::rotateTo(1, 180), act::rotateTo(1, 360)));
    // Ten turns in the two seconds.
    secondHand->run(act::repeat(act::sequence(act::rotateTo(0.1f, 180), act::rotateTo(0.1f, 360)), 10));
}

void HaldiScreen::tool_2_completed() {
    setToucheOff(1.0f);
    held.putAway(designed(kPanelExit));
    hintHelper->parti_main(playAreaPoint(kBurstPoint.x, kBurstPoint.y), 0);
    finaleEmitter->reset();
    nextButton->setVisible(true);
    if (variant) GameApp::levelComplete(variant->level);
}
