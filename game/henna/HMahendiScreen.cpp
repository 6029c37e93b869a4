#include "game/henna/HMahendiScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/henna/HennaDesigns.h"
#include "game/henna/HennaPaths.h"
#include "game/kit/HeldShower.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {

// What differs between the hands and the feet.
struct Limbs {
    const char* background;
    const char* designPrefix;  // + "Green_d.png" / "Red_d.png"
    const char* limb;
    const char* back;  // behind the limbs, or nullptr
    const char* shadow;
    const char* nails[2];
    Vec2 nailPoint;  // in the limb picture
    Vec2 left, right;
    Vec2 stars[2];  // where a finished tool bursts
    const std::vector<Vec2>& (*path)();
};

const Limbs kHands = {"HDS_BG.jpg", "HMS_", "HMS_Hand.png", nullptr, "HMS_Hand_Shadow.png",
                      {"HMS_Nail_White_Part.png", "HMS_Nail_Tranceparent_Up.png"}, {219.5f, 155},
                      {135, 760}, {505, 760}, {{132, 605}, {508, 611}}, handPathPoints};
const Limbs kFeet = {"LMS_BG.jpg", "LMS_", "LMS_Leg.png", "LMS_Back.png", "LMS_Leg_Shadow.png",
                     {"LMS_Nail_UP.png", "LMS_Nail_UP.png"}, {204.5f, 64.5f},
                     {177, 827}, {466, 827}, {{241, 669}, {409, 669}}, footPathPoints};

// The looped sound of each tool while it is in hand (index 0: none).
const char* const kToolSounds[] = {"", "rub.mp3", "Fan2.mp3", "Shower.mp3"};

constexpr int kGreenDesign = 1;
constexpr int kRedDesign = 2;
// The tools work this far above the finger, so the finger does not hide the design.
constexpr Vec2 kAboveFinger{0, 130};

// The fan: its body, its blade and the blade's hub.
Sprite* addFan(Node* parent) {
    auto* fan = parent->addChild(make<Sprite>("HMS_Tool_2.png"));
    auto* blade = fan->addChild(make<Sprite>("HMS_Tool_2_1.png"));
    blade->setPosition(108, 208);
    fan->addChild(make<Sprite>("HMS_Tool_2_2.png"))->setPosition(107.5f, 158);
    return fan;
}

}  // namespace

HMahendiScreen::HMahendiScreen() : LevelFrame(frameLayoutFor("HMahendiScreen")), feet_(selectedMainLevel == 6) {}

RefPtr<Scene> HMahendiScreen::createScene() { return makeScreenScene<HMahendiScreen>(); }

bool HMahendiScreen::init() {
    if (!initFrame()) return false;
    if (feet_) backgroundSprite->setPicture(kFeet.background);
    createPlayArea();
    createPanel();
    addMenu();
    for (auto*& e : starEmitters) {
        e = addParkedEmitter(this, "color_star_particle.plist", 500, 1);
        e->setScale(meanDesignScale(), designScaleY());
    }
    finaleEmitter = addFinaleEmitter();
    addMore();
    addNext();
    addBanner();
    return true;
}

// ---- the limbs and the canvas ------------------------------------------------------

void HMahendiScreen::createPlayArea() {
    const Limbs& limbs = feet_ ? kFeet : kHands;
    playLayer = addChild(make<Layer>());
    playLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    if (limbs.back) {
        auto* back = playLayer->addChild(make<Sprite>(limbs.back));
        back->setScale(designScaleX(), designScaleY());
        back->setPosition(designed({320, 960}));
    }
    leftLimb = addLimb(limbs.limb);
    leftLimb->setPosition(designed(limbs.left));
    rightLimb = addLimb(limbs.limb);
    rightLimb->setScaleX(-designScaleX());  // mirrored
    rightLimb->setPosition(designed(limbs.right));

    eraserDot = addEraserDot(*this);
    eraseCanvas = addEraseCanvas(*playLayer);
    resetTexture();
    DummyPushBack();
}

Sprite* HMahendiScreen::addLimb(const char* picture) {
    const Limbs& limbs = feet_ ? kFeet : kHands;
    const std::string number = std::to_string(feet_ ? l_mahendi : h_mahendi) + ".png";
    auto* limb = playLayer->addChild(make<Sprite>(picture));
    limb->setScale(designScaleX(), designScaleY());
    Size s = limb->contentSize();
    Vec2 centre{s.width / 2, s.height / 2};
    limb->addChild(make<Sprite>(limbs.shadow), -1)->setPosition(centre);
    for (const char* nail : limbs.nails) limb->addChild(make<Sprite>(nail))->setPosition(limbs.nailPoint);
    limb->addChild(make<Sprite>(limbs.designPrefix + ("Green_" + number)), 0, kGreenDesign)->setPosition(centre);
    auto* red = limb->addChild(make<Sprite>(limbs.designPrefix + ("Red_" + number)), 0, kRedDesign);
    red->setPosition(centre);
    red->setOpacity(0);
    return limb;
}

void HMahendiScreen::resetTexture() {
    // The canvas shows the design faint over the real limbs, which show it in full.
    constexpr uint8_t kFaint = 50;
    for (Sprite* limb : {leftLimb, rightLimb}) limb->childByTag(kGreenDesign)->setOpacity(kFaint);
    // The canvas lies in the layer it copies; it must not draw into itself.
    eraseCanvas->setVisible(false);
    snapshotInto(*eraseCanvas, *playLayer);
    eraseCanvas->setVisible(true);
    for (Sprite* limb : {leftLimb, rightLimb}) limb->childByTag(kGreenDesign)->setOpacity(255);
}

void HMahendiScreen::DummyPushBack() {
    std::vector<Vec2> points;
    for (Vec2 p : (feet_ ? kFeet : kHands).path()) points.push_back(designed(p));
    pathPoints.reset(std::move(points));
}

// ---- the tools ------------------------------------------------------------------------

void HMahendiScreen::createPanel() {
    panelLayer = addChild(make<Layer>());
    panelLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    auto* panel = panelLayer->addChild(make<Sprite>("MUS_Panel1.png"));
    panel->setScale(designScaleX(), designScaleY());
    panel->setPosition(designed({320, 15}));

    // The icons wait outside the view until their turn.
    const Vec2 waiting = designed({960, 100});
    toolIcons[Applicator] = panelLayer->addChild(make<Sprite>("HMS_Tool_1.png"));
    toolIcons[Applicator]->setScale(designScaleX(), designScaleY());
    toolIcons[Fan] = addFan(panelLayer);
    toolIcons[Fan]->setScale(0.5f * designScaleX(), 0.5f * designScaleY());
    toolIcons[Shower] = panelLayer->addChild(make<Sprite>("HMS_Tool_3.png"));
    toolIcons[Shower]->setScale(designScaleX(), designScaleY());
    toolIcons[Shower]->setAnchor({0.5f, 0.35f});
    for (int k = Applicator; k <= Shower; ++k) toolIcons[k]->setPosition(waiting);

    addHeldImages();
    toolIcons[Applicator]->run(act::sequence(act::delay(0.5f), act::moveTo(0.3f, designed({320, 100}))));
}

void HMahendiScreen::addHeldImages() {
    heldImages[Applicator] = addChild(make<Sprite>("HMS_Tool_1_1.png"));
    heldImages[Applicator]->setAnchor({0.5f, 0.7f});
    heldImages[Applicator]->setFlipX(true);

    heldImages[Fan] = addFan(this);
    heldImages[Fan]->setAnchor({0.5f, 0.2f});
    heldImages[Fan]->setFlipX(true);
    constexpr float kBladeTurn = 720;  // degrees a second
    heldImages[Fan]->children()[0]->run(act::repeatForever(act::rotateBy(1, kBladeTurn)));

    heldImages[Shower] = addHeldShower(*this);

    for (int k = Applicator; k <= Shower; ++k) {
        heldImages[k]->setScale(designScaleX(), designScaleY());
        // At rest in the panel, wherever the play area lies: it slides home there.
        heldImages[k]->setPosition(playAreaPoint(320, 100));
        heldImages[k]->setVisible(false);
    }
}

// ---- touches --------------------------------------------------------------------------

void HMahendiScreen::onTouchBegan(Vec2 p) {
    // The stroke begins where the finger lands, so the first move stamps only the way it went.
    stroke.start(playLayer->toNodeSpace(toWorldSpace(p)));
    if (heldTool.held()) return;
    Vec2 inPanel = panelLayer->toNodeSpace(toWorldSpace(p));
    for (int k = Applicator; k <= Shower; ++k) {
        Sprite* icon = toolIcons[k];
        if (!iconTakesTouch(*icon, inPanel)) continue;
        buttonClickAction(icon);
        heldTool.pickUp(k, heldImages[k], icon, p);
        showFrameButtons(false);
        loopSound = playEffectLooped(kToolSounds[k]);
        return;
    }
}

void HMahendiScreen::onTouchMoved(Vec2 p) {
    Vec2 at = playLayer->toNodeSpace(toWorldSpace(p));
    stroke.current = at;
    heldTool.follow(p);
    Rect reach = reachAt(*eraserDot, at + kAboveFinger);
    switch (heldTool.tool()) {
    case Applicator: {
        constexpr size_t kApplicatorDoneAt = 2;  // points left
        stampStroke(*eraseCanvas, *eraserDot, stroke, at, kAboveFinger);
        if (pathPoints.coverFirstInside(reach, kApplicatorDoneAt)) {
            eraseCanvas->clear();  // the whole design shows now
            tool_1_completed();
        }
        break;
    }
    case Fan: {
        constexpr size_t kFanDoneAt = 7;  // points left
        if (pathPoints.coverFirstInside(reach, kFanDoneAt)) tool_2_completed();
        break;
    }
    case Shower: raiseRed(reach); break;
    default: break;
    }
}

void HMahendiScreen::onTouchEnded(Vec2) {
    if (heldTool.held()) {
        setToucheOff(0.3f);
        heldTool.putDown();
        showFrameButtons(true);
    }
    stopEffect(loopSound);
}

// A touch the system takes away lifts the tool like a finger would.
void HMahendiScreen::onTouchCancelled(Vec2 p) { onTouchEnded(p); }

void HMahendiScreen::raiseRed(const Rect& reach) {
    // The shower covers nothing: it only needs a point under it.
    if (!pathPoints.anyInside(reach)) return;
    Node* left = leftLimb->childByTag(kRedDesign);
    Node* right = rightLimb->childByTag(kRedDesign);
    if (left->opacity() >= 255) return;
    constexpr int kStep = 5;
    for (Node* red : {left, right}) red->setOpacity(uint8_t(std::min(255, red->opacity() + kStep)));
    if (left->opacity() == 255) tool_3_completed();
}

// ---- a tool is done -----------------------------------------------------------------

void HMahendiScreen::finishTool() {
    stopEffect(loopSound);
    setToucheOff(1.0f);
    heldTool.putAway(designed({-320, 100}));
    const Limbs& limbs = feet_ ? kFeet : kHands;
    for (int k = 0; k < 2; ++k) {
        starEmitters[k]->setPosition(onScreen(limbs.stars[k]));
        starEmitters[k]->reset();
    }
    playEffectOnce("Partica_1.mp3");
}

void HMahendiScreen::tool_1_completed() {
    finishTool();
    toolIcons[Fan]->run(act::sequence(act::delay(0.5f), act::moveTo(0.3f, designed({320, 100}))));
    showFrameButtons(true);
}

void HMahendiScreen::tool_2_completed() {
    finishTool();
    toolIcons[Shower]->run(act::sequence(act::delay(0.5f), act::moveTo(0.3f, designed({320, 100}))));
    showFrameButtons(true);
}

void HMahendiScreen::tool_3_completed() {
    finishTool();
    finaleEmitter->reset();
    nextButton->setVisible(true);
    if (selectedMainLevel == 5) GameApp::levelComplete(5);
    if (selectedMainLevel == 6) GameApp::levelComplete(7);
    showFrameButtons(true);
}

void HMahendiScreen::showFrameButtons(bool on) {
    menuButton->setVisible(on);
    menuButton->setEnabled(on);
    moreButton->setVisible(on);
}

// The bursts belong on the limbs, which lie in the play layer wherever the window puts it.
Vec2 HMahendiScreen::onScreen(Vec2 point) const { return toNodeSpace(playLayer->toWorldSpace(designed(point))); }

int HMahendiScreen::routeFor(int code) const {
    if (code == 2) return selectedMainLevel == 5 ? 13 : selectedMainLevel == 6 ? 14 : -1;
    return LevelFrame::routeFor(code);
}
