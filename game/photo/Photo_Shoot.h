// Level 13: the dressed bride and groom before a backdrop picked from a strip
// of ten thumbnails (every second one locked behind a rewarded video). The
// camera captures the screen into "Saved_Image.png", the crop view cuts the
// photo out, and the photo shows in a frame whose Close completes the level.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/scroll_list.h"
#include "game/kit/LevelFrame.h"
#include "game/kit/helper_class.h"
#include "game/styling/Figures.h"

class Demo_1_View;

class Photo_Shoot : public LevelFrame {
public:
    Photo_Shoot();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createCharacter();
    void bgSelectAction(engine::Widget* sender, engine::TouchEvent type);
    void changeBg(int n);
    // This screen gates its own touch listener, not the whole dispatcher.
    // setTouche switches it on whatever `t` is: a gate of 0 s must not leave
    // the screen deaf for good.
    void setTouche(float t);
    void setToucheOff(float delay);
    // The capture chain: the photo at once, the crop after 1 s, the frame after 2 s.
    void Take_photo();
    void View_Change();
    void Create_Frame();

    int currentBg = 1;
    engine::Layer* groomFigure = nullptr;
    engine::Layer* brideFigure = nullptr;
    GroomLayers groomLayers{};
    BrideLayers brideLayers{};
    engine::Layer* photoLayer = nullptr;
    helper_class* hintHelper = nullptr;
    engine::ScrollList* bgList = nullptr;
    engine::Sprite* cameraButton = nullptr;
    // A plain sprite tested by the touch handler here (the frame's Menu is a button).
    engine::Sprite* menuButton = nullptr;
    engine::Layer* framePopup = nullptr;
    engine::Sprite* frameCloseButton = nullptr;
    // The crop view of the last photo; the next photo's replaces it.
    Demo_1_View* cropView = nullptr;

protected:
    // Menu, More, the camera and Next are tested in this screen's own order.
    bool frameTouchBegan(engine::Vec2) override { return false; }
    void onTouchBegan(engine::Vec2 p) override;
    void onBackKey() override;
    void unlockOfferedItems() override;

private:
    void createBackdropStrip();
    void framePopupTouched(engine::Vec2 p);
    void menuTouched();
    void cameraTouched();
};
