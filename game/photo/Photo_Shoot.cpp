/*
 * Builds the bride and groom before a backdrop and turns a camera tap into a framed photo.
 * Thumbnails answer through their own widget handlers, while Menu, the camera and Close are plain
 * sprites hit-tested from onTouchBegan. A camera tap draws this layer into a canvas at once;
 * timers then bring the crop view and the frame, and each step needs the picture that the step
 * before it saved. framePopup doubles as the state flag: while it is set, onTouchBegan passes
 * touches to the frame alone.
 */
#include "game/photo/Photo_Shoot.h"

#include <vector>

#include "engine/actions/actions.h"
#include "engine/platform/background_work.h"
#include "engine/platform/engine.h"
#include "engine/render/render_canvas.h"
#include "engine/ui/image_widget.h"
#include "engine/ui/plain_widget.h"
#include "game/app/GameApp.h"
#include "game/app/LoadingScreen.h"
#include "game/app/ScreenScene.h"
#include "game/kit/ItemLists.h"
#include "game/kit/Sounds.h"
#include "game/photo/Demo_1_View.h"
#include "game/photo/PhotoFiles.h"

using namespace engine;

namespace {
// A badge under this tag is the whole record of a locked backdrop: bgSelectAction looks for it and
// unlockOfferedItems removes it.
constexpr int kLockBadgeTag = 101;
constexpr int kFramePopupTag = 6470;

// The frame pop-up, back to front, at design points; no file: the cropped photo.
struct FramePicture {
    const char* file;
    float x, y;
};
constexpr FramePicture kFramePictures[] = {
    {"BG_BLACK.png", 320, 568}, {nullptr, 324, 604}, {"Photo_Frame.png", 320, 568}, {"Close.png", 583, 960}};

std::string backdropPicture(int n) { return "Photo_Shoot_Bg_" + std::to_string(n) + ".jpg"; }
std::string thumbnailPicture(int n) { return "Photo_Shoot_Thum_" + std::to_string(n) + ".png"; }
}  // namespace

Photo_Shoot::Photo_Shoot() : LevelFrame(frameLayoutFor("Photo_Shoot")) {}

RefPtr<Scene> Photo_Shoot::createScene() { return makeScreenScene<Photo_Shoot>(); }

bool Photo_Shoot::init() {
    addListeners();
    addBackground();  // backdrop 1
    createCharacter();

    photoLayer = addChild(make<Layer>());
    photoLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    // The touch handlers use this helper without a null test, so it must exist before the first
    // touch.
    hintHelper = photoLayer->addChild(make<helper_class>(), 1001);
    hintHelper->Hint_main();

    createBackdropStrip();

    cameraButton = addChild(make<Sprite>("Camera.png"));
    cameraButton->setScale(designScaleX(), designScaleY());
    cameraButton->setPosition(viewPoint(320, 226));

    playEffectOnce("Penal_1.mp3");

    menuButton = addChild(make<Sprite>("Menu.png"));
    menuButton->setScale(designScaleX(), designScaleY());
    menuButton->setPosition(topRowPoint(55, 980));
    addMore();
    addNext();
    // Depth 100 lifts Next over siblings at the default depth, yet leaves it under the frame
    // pop-up at 1001.
    nextButton->setLocalZ(100);
    addBanner();
    return true;
}

void Photo_Shoot::createCharacter() {
    // The groom first, so the bride stands in front of him.
    groomFigure = addChild(make<Layer>());
    groomFigure->setPosition(GameLayerPositionX + 100, GameLayerPositionY - 20);
    createGroom(groomFigure, groomLayers);
    brideFigure = addChild(make<Layer>());
    brideFigure->setPosition(GameLayerPositionX - 100, GameLayerPositionY);
    createFullBride(brideFigure, brideLayers);
}

void Photo_Shoot::createBackdropStrip() {
    bgList = addChild(makeItemList(ListDirection::Horizontal, {640, 180}, 30, {20, 0, 20, 0}));
    bgList->setAnchor({0.5f, 0.5f});
    bgList->setPosition(viewPoint(320, 80));
    bgList->setScale(1);

    for (int n = 1; n <= 10; ++n) {
        auto cell = make<PlainWidget>(Size{148, 145});
        auto* thumb = cell->addChild(make<ImageWidget>(thumbnailPicture(n)));
        thumb->setPosition(74, 72.5f);
        thumb->setTouchEnabled(true);
        thumb->setName("img");
        // The tag carries the backdrop number through bgSelectAction to changeBg: 7 shows
        // Photo_Shoot_Bg_7.jpg.
        thumb->setTag(n);
        thumb->setTouchHandler([this](Widget* w, TouchEvent t) { bgSelectAction(w, t); });
        if (n % 2 == 0) cell->addChild(make<Sprite>("RS_Get_Free.png"), 0, kLockBadgeTag)->setPosition(74, 72.5f);
        bgList->addItem(cell);
    }
}

// ---- backdrops -----------------------------------------------------------------------

void Photo_Shoot::bgSelectAction(Widget* sender, TouchEvent type) {
    logWidgetTouch(type);
    if (type != TouchEvent::ENDED) return;
    hintHelper->Tap_sound();
    hintHelper->Scale_in_out_once(sender);
    // The badge is the thumbnail's sibling, not its child, so the lock is looked up on the cell
    // they share.
    Node* cell = sender->parent();
    if (cell && cell->childByTag(kLockBadgeTag)) requestRewardUnlock();
    else changeBg(sender->tag());
}

void Photo_Shoot::changeBg(int n) {
    currentBg = n;
    backgroundSprite->setPicture(backdropPicture(n));
    setToucheOff(0.35f);
    // The helper lies in the play area: the backdrop's centre taken into it.
    hintHelper->parti_main(hintHelper->toNodeSpace(toWorldSpace(backgroundSprite->position())), 0);
}

void Photo_Shoot::unlockOfferedItems() {
    for (size_t i = 0; i < bgList->itemCount(); ++i)
        if (Node* badge = bgList->item(i)->childByTag(kLockBadgeTag)) badge->removeFromParent(true);
}

// ---- touches -------------------------------------------------------------------------

void Photo_Shoot::setTouche(float) { touchListener->enabled = true; }

void Photo_Shoot::setToucheOff(float delay) {
    touchListener->enabled = false;
    scheduleOnce("setTouche", delay, [this, delay] { setTouche(delay); });
}

// The order decides who gets a touch: nobody while the backdrop runs an action, then an open
// frame, then Menu, More, the camera and Next. The first hit ends the search.
void Photo_Shoot::onTouchBegan(Vec2 p) {
    if (backgroundSprite->isRunningActions()) return;
    if (framePopup) {
        framePopupTouched(p);
        return;
    }
    if (menuButton->boundingBox().contains(p)) {
        menuTouched();
        return;
    }
    if (touchMore(p)) return;
    if (cameraButton->boundingBox().contains(p)) {
        cameraTouched();
        return;
    }
    touchNext(p);
}

void Photo_Shoot::framePopupTouched(Vec2 p) {
    // Only Close answers while the frame is up.
    Vec2 inPopup = framePopup->toNodeSpace(toWorldSpace(p));
    // Close's box is in the pop-up's coordinates, and the pop-up is shifted by the play area's
    // offset, so the touch goes through world space first.
    if (!frameCloseButton->boundingBox().contains(inPopup)) return;
    hintHelper->Tap_sound();
    hintHelper->Scale_in_out_once(frameCloseButton);
    framePopup->run(act::sequence(act::backInOut(act::scaleTo(0.5f, 0)), act::removeSelf()));
    // Cleared at once, although the layer shrinks for 0.5 s more and then removes itself: a later
    // touch must not reach a frame on its way out or follow a pointer to a freed sprite.
    framePopup = nullptr;
    frameCloseButton = nullptr;
    setToucheOff(0.5f);
    GameApp::levelComplete(layout().level);
    nextButton->setVisible(true);
}

void Photo_Shoot::menuTouched() {
    hintHelper->Tap_sound();
    hintHelper->Scale_in_out_once(menuButton);
    setToucheOff(0.5f);
    stopAllActions();
    scheduleOnce("gotoHome", 0.5f, [] { Engine::get().scenes().replace(LoadingScreen::createScene(2), 0.5f); });
}

// The gate lasts 2 s, as long as the chain, to keep a second tap from starting another capture
// before the frame is due. The order matters: the crop needs the saved screen, and the frame needs
// the saved crop.
void Photo_Shoot::cameraTouched() {
    hintHelper->Tap_sound();
    hintHelper->Scale_in_out_once(cameraButton);
    setToucheOff(2.0f);
    Take_photo();
    scheduleOnce("View_Change", 1.0f, [this] { View_Change(); });
    scheduleOnce("Create_Frame", 2.0f, [this] { Create_Frame(); });
}

void Photo_Shoot::onBackKey() { Engine::get().scenes().replace(LoadingScreen::createScene(2), 0.5f); }

// ---- the photo -----------------------------------------------------------------------

void Photo_Shoot::Take_photo() {
    // Files written from now on are read afresh.
    Engine::get().textures().clear();

    // drawNode draws this whole layer, so these controls are hidden for the capture and shown
    // again after it.
    std::vector<Node*> controls{cameraButton, menuButton, bgList, moreButton};
    if (framePopup) controls.push_back(framePopup);
    for (Node* n : controls) n->setVisible(false);

    const int w = int(ViewResolutionSize.width), h = int(ViewResolutionSize.height);
    auto canvas = make<RenderCanvas>(w, h);
    canvas->setPosition(w / 2.0f, h / 2.0f);
    canvas->clear();
    canvas->begin();
    canvas->drawNode(this);
    canvas->end();
    // This must follow the clearing of the cache: savePhoto stores the new pixels there under the
    // file's path, and a later clear would leave the crop to a file that may still be being
    // written.
    savePhoto(*canvas, "Saved_Image.png");

    for (Node* n : controls) n->setVisible(true);
}

void Photo_Shoot::View_Change() {
    // One crop view at a time: the last photo's goes, with its clipping nodes and listener.
    if (cropView) cropView->removeFromParent(true);
    // Reset before the new view is tried, so that a failed init leaves null here and not a pointer
    // to the removed view.
    cropView = nullptr;
    auto view = make<Demo_1_View>();
    if (view->init()) cropView = addChild(view, -200);
    // The crop emptied the texture cache: the frame's pictures are decoded in
    // the background now, so the frame that shows them a second later is not held up.
    for (const FramePicture& p : kFramePictures)
        if (p.file) Engine::get().textures().prepare(p.file, Engine::get().background());
}

void Photo_Shoot::Create_Frame() {
    framePopup = addChild(make<Layer>(), 1001, kFramePopupTag);
    framePopup->setPosition(GameLayerPositionX, GameLayerPositionY);
    // A layer scales about its content's centre: the design area's, so the
    // frame shrinks into its own centre on every shape.
    framePopup->setContentSize(screenSize);
    for (const FramePicture& p : kFramePictures) {
        // The null entry is looked up by full path, which savePhoto has tied to the pixels in
        // memory, so the file itself need not be finished.
        auto* s = framePopup->addChild(make<Sprite>(p.file ? p.file : photoPath("Crop_Photo.png")));
        s->setPosition(designed({p.x, p.y}));
        // Close is found by its file name. Rename it in the table and here together, or
        // frameCloseButton stays null and the next touch on the frame dereferences it.
        if (p.file && std::string(p.file) == "Close.png") frameCloseButton = s;
    }
}
