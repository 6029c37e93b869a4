// The crop of a photo: one second after the capture the photo shoot adds this
// view behind everything. At its creation it cuts the captured screen to the
// white frame picture's size through two stencil clipping nodes and saves the
// result as "Crop_Photo.png", which the photo shoot then shows in its frame.
#pragma once

#include <string>

#include "engine/input/listeners.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Demo_1_View : public engine::Layer {
public:
    Demo_1_View() { setName("Demo_1_View"); }
    // The view in a scene of its own (the game adds it to the photo shoot instead).
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    // Builds the clipping tree, draws it into a canvas and saves "Crop_Photo.png".
    void Mask_Sprite(const std::string& picture, const std::string& stencilPicture, engine::Vec2 picturePosition,
                     engine::Vec2 stencilPosition, bool inverted);
    // Switches the view's touch listener on, whatever `t` is (0 too: a gate of
    // 0 s must not leave the view deaf for good).
    void setTouche(float t);
    void setToucheOff(float delay);

    engine::TouchesListener* touchListener = nullptr;
    engine::Sprite* frameSprite = nullptr;
    // Drawn into the canvas, never added to the view: held here for the view's life.
    engine::RefPtr<engine::ClippingNode> cropClip;
    engine::ClippingNode* innerClip = nullptr;
    engine::RefPtr<engine::Node> stencilHolder;
    engine::Sprite* photoSprite = nullptr;
};
