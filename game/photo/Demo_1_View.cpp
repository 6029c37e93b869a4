/*
 * Masks the saved picture with the white frame, renders the result once into a transparent canvas
 * and saves it as a cropped photo; a moving touch then repositions the clip. Order matters in
 * init: Mask_Sprite reads the size of frameSprite, so the frame comes first, and setToucheOff uses
 * touchListener, so the listener has to be attached before it.
 */
#include "game/photo/Demo_1_View.h"

#include "engine/platform/engine.h"
#include "engine/render/render_canvas.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenScene.h"
#include "game/photo/PhotoFiles.h"

using namespace engine;

RefPtr<Scene> Demo_1_View::createScene() { return makeScreenScene<Demo_1_View>(); }

bool Demo_1_View::init() {
    auto touches = make<TouchesListener>();
    touches->onBegan = [](const std::vector<Touch>&) {};
    touches->onMoved = [this](const std::vector<Touch>& t) {
        if (!t.empty()) cropClip->setPosition(toNodeSpace(t.back().location));
    };
    touches->onEnded = [](const std::vector<Touch>&) {};

    const float sx = designScaleX(), sy = designScaleY();
    frameSprite = addChild(make<Sprite>("Photo_Frame_White.jpg"), -1);
    frameSprite->setScale(sx, sy);
    frameSprite->setPosition(568 * sx, 420 * sy);

    Mask_Sprite("Photo_Frame_White.jpg", photoPath("Saved_Image.png"), {568 * sx, 420 * sy}, {568 * sx, 320 * sy},
                false);

    // Attached after Mask_Sprite because onMoved uses cropClip, which is set there.
    touchListener = addListener(touches);
    setToucheOff(1.0f);

    auto* banner = addChild(make<Sprite>("Ad_Size.png"), 10000);
    banner->setPosition(viewPoint(320, 1091));
    banner->setScale(sx, 1.1f * sy);
    return true;
}

// Nests two clips. The stencilPicture sprite is both the stencil of the outer clip and the content
// of the inner one, whose own stencil is stencilHolder with picture in it; so what shows is
// stencilPicture, cut to the shape of picture, or to its outside when inverted is true.
void Demo_1_View::Mask_Sprite(const std::string& picture, const std::string& stencilPicture, Vec2 picturePosition,
                              Vec2 stencilPosition, bool inverted) {
    const float sx = designScaleX(), sy = designScaleY();
    auto stencil = make<Sprite>(stencilPicture);
    stencil->setAnchor({0.5f, 0.5f});
    stencil->setPosition(stencilPosition);
    stencil->setScale(sx, sy);

    cropClip = make<ClippingNode>(stencil);
    Size captured = stencil->contentSize();
    cropClip->setContentSize({captured.width * stencil->scaleX(), captured.height * stencil->scaleY()});
    cropClip->setAnchor({0.5f, 0.5f});
    cropClip->setPosition(stencilPosition);

    auto inner = make<ClippingNode>();
    inner->setInverted(inverted);
    inner->setAlphaThreshold(0.05f);
    inner->addChild(stencil);
    stencilHolder = make<Node>();
    inner->setStencil(stencilHolder);
    innerClip = cropClip->addChild(inner);

    photoSprite = stencilHolder->addChild(make<Sprite>(picture));
    photoSprite->setScale(sx, sy);
    photoSprite->setPosition(picturePosition);
    photoSprite->setRotation(0);

    // The couple stands in the play area: offset like it, on both axes.
    cropClip->setPosition(GameLayerPositionX + 150 * sx - 186, GameLayerPositionY + 250 * sy + 219);

    // Pictures read from now on come from the files as they are now.
    Engine::get().textures().clear();

    // The canvas takes the frame picture's unscaled size, not its size on screen.
    Size frame = frameSprite->contentSize();
    auto canvas = make<RenderCanvas>(int(frame.width), int(frame.height), true);
    canvas->beginWithClear({0, 0, 0, 0}, 1);
    canvas->drawNode(cropClip.get());
    canvas->end();
    savePhoto(*canvas, "Crop_Photo.png");
}

void Demo_1_View::setTouche(float) { touchListener->enabled = true; }

// Only this listener is switched off, not the engine's input; the scheduled setTouche turns it on
// again after the delay.
void Demo_1_View::setToucheOff(float delay) {
    touchListener->enabled = false;
    scheduleOnce("setTouche", delay, [this, delay] { setTouche(delay); });
}
