/*
 * Shows ten henna designs in two sliding strips and turns a tap on one into the design that the
 * application screen paints. A tap reaches mainPanelAction, which either asks for the reward
 * unlock when the thumbnail wears a badge, or passes the thumbnail's tag on as the design number.
 * The choice is stored in a global for the current level, and goToLevel then replaces the scene.
 * No separate lock table is kept here: the badge child on a thumbnail is the lock itself.
 */
#include "game/henna/HMahendiSelectionScreen.h"

#include <string>

#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/henna/HMahendiScreen.h"
#include "game/henna/HennaDesigns.h"
#include "game/kit/Sounds.h"

using namespace engine;

namespace {
constexpr int kLockBadge = 101;
constexpr int kDesignsPerStrip = 5;

std::string thumbnailPicture(int design) {
    // Level 5 takes the hand pictures and any other level the foot ones, so design 3 on level 5
    // gives "HMS_Mahendi_thumb_3.png".
    const char* prefix = selectedMainLevel == 5 ? "HMS_Mahendi_thumb_" : "LMS_Mahendi_thumb_";
    return prefix + std::to_string(design) + ".png";
}
}  // namespace

HMahendiSelectionScreen::HMahendiSelectionScreen() : LevelFrame(frameLayoutFor("HMahendiSelectionScreen")) {}

RefPtr<Scene> HMahendiSelectionScreen::createScene() { return makeScreenScene<HMahendiSelectionScreen>(); }

bool HMahendiSelectionScreen::init() {
    if (!initFrame()) return false;
    addMenu();
    for (auto*& e : starEmitters) {
        e = addParkedEmitter(this, "color_star_particle.plist", 500, 1);
        e->setScale(meanDesignScale(), designScaleY());
    }
    addMore();
    addNext();  // stays hidden: choosing a design is what leads on
    addBanner();
    createPanel();
    return true;
}

// ---- the strips ---------------------------------------------------------------------

void HMahendiSelectionScreen::createPanel() {
    chosenDesign = 1;
    panelLayer = addChild(make<Layer>());
    panelLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    upperStrip = addStrip({320, 718}, 1);
    // Numbering runs on from the upper strip, so this one holds designs 6 to 10.
    lowerStrip = addStrip({320, 328}, kDesignsPerStrip + 1);

    // The two strips slide in from opposite sides.
    constexpr float kIntroScroll = 0.5f;
    // Each strip first jumps to the far end from its goal, or the scroll would have no distance to
    // cover. The upper one comes to rest at its first design, the lower one at its last.
    upperStrip->jumpToEnd();
    upperStrip->scrollToStart(kIntroScroll, false);
    lowerStrip->jumpToStart();
    lowerStrip->scrollToEnd(kIntroScroll, false);
    playEffectOnce("Penal_1.mp3");
}

ScrollList* HMahendiSelectionScreen::addStrip(Vec2 at, int firstDesign) {
    auto* strip = panelLayer->addChild(make<ScrollList>(ListDirection::Horizontal));
    strip->setBounceEnabled(true);
    strip->setTouchEnabled(true);
    strip->setContentSize({640, 360});
    strip->setClippingEnabled(true);
    strip->setAnchor({0.5f, 0.5f});
    strip->setSwallowTouches(true);
    // The scroll bar is never seen.
    strip->setScrollBarAutoHideTime(-1);
    strip->setScrollBarColor({0, 255, 0});
    strip->setScrollBarWidth(0);
    strip->setScrollBarOpacity(0);
    strip->setItemMargin(30);
    strip->setPadding({10, 0, 10, 0});
    strip->setPosition(designed(at));

    for (int d = firstDesign; d < firstDesign + kDesignsPerStrip; ++d) {
        auto thumb = make<ImageWidget>(thumbnailPicture(d));
        thumb->setTouchEnabled(true);
        // The tag carries the design number back to mainPanelAction.
        thumb->setTag(d);
        thumb->setTouchHandler([this](Widget* w, TouchEvent t) { mainPanelAction(w, t); });
        // Even designs start locked: 2 and 4 above, 6, 8 and 10 below.
        if (d % 2 == 0) {
            Size s = thumb->contentSize();
            auto* badge = thumb->addChild(make<Sprite>("RS_Get_Free.png"), 0, kLockBadge);
            badge->setPosition(0.6f * s.width, 0.5f * s.height);
        }
        strip->addItem(thumb);
    }
    return strip;
}

ImageWidget* HMahendiSelectionScreen::thumbnail(int design) const {
    if (design < 1 || design > 2 * kDesignsPerStrip) return nullptr;
    ScrollList* strip = design <= kDesignsPerStrip ? upperStrip : lowerStrip;
    // Relies on addStrip adding items in design order: design 7 is in the lower strip at index (7
    // - 1) % 5 = 1.
    return dynamic_cast<ImageWidget*>(strip->item(size_t((design - 1) % kDesignsPerStrip)));
}

// A number outside 1 to 10 has no thumbnail and so counts as not locked.
bool HMahendiSelectionScreen::isLocked(int design) const {
    ImageWidget* t = thumbnail(design);
    return t && t->childByTag(kLockBadge);
}

// ---- choosing -------------------------------------------------------------------------

void HMahendiSelectionScreen::mainPanelAction(Widget* sender, TouchEvent type) {
    logWidgetTouch(type);
    if (type != TouchEvent::ENDED) return;
    buttonClickAction(sender);
    if (sender->childByTag(kLockBadge)) {
        requestRewardUnlock();
        return;
    }
    // No second choice: touches stay off until the application screen is built.
    unschedule("setToucheOn");
    setToucheOff(0);
    changeMainScrool(sender->tag());
}

void HMahendiSelectionScreen::changeMainScrool(int d) {
    chosenDesign = d;
    // The burst sits on the thumbnail wherever the strip has scrolled it and
    // wherever the play area lies in the view.
    if (ImageWidget* thumb = thumbnail(d)) {
        Size s = thumb->contentSize();
        starEmitters[0]->setPosition(toNodeSpace(thumb->toWorldSpace({s.width / 2, s.height / 2})));
        starEmitters[0]->reset();
    }
    playEffectOnce("Partica_1.mp3");
    // Must be stored before goToLevel, because the next screen builds its limb picture names from
    // this number: 3 on level 5 leads to "HMS_Green_3.png".
    if (selectedMainLevel == 5) h_mahendi = d;
    if (selectedMainLevel == 6) l_mahendi = d;
    // Selects the direct route in goToLevel, so it has to be set before the call.
    nextCode = 1;
    goToLevel(0);
}

// Removing the badge is the whole unlock, since both isLocked and mainPanelAction look only for
// that child. Thumbnails without one are passed over, so a repeated call does no harm.
void HMahendiSelectionScreen::unlockOfferedItems() {
    // One video frees every design of both strips, for this visit.
    for (ScrollList* strip : {upperStrip, lowerStrip})
        for (size_t i = 0; i < kDesignsPerStrip; ++i)
            if (Node* thumb = strip->item(i))
                if (Node* badge = thumb->childByTag(kLockBadge)) badge->removeFromParent(true);
}

// Codes other than 1 and -1 do nothing here.
void HMahendiSelectionScreen::goToLevel(float dt) {
    // Straight to the application: no loading screen between the two halves of the level.
    if (nextCode == 1) Engine::get().scenes().replace(HMahendiScreen::createScene(), 0.5f);
    else if (nextCode == -1) LevelFrame::goToLevel(dt);
}
