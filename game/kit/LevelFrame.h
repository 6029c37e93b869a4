// The frame every level screen shares: background, Menu, More, the pulsing
// Next, the banner strip, touch gating, appreciation sounds, the completion
// effect, the reward unlock and leaving by Next, Menu or the back key.
//
// What differs per screen is a row of data (FrameLayout, see FrameLayouts.cpp).
// A screen derives from LevelFrame and, in its init(), calls the pieces in the
// frame's order around its own play area:
//
//   bool MakeupScreen::init() {
//       if (!initFrame()) return false;   // listeners, colour, background
//       createCharacter(); createPanel(); // the screen's own play area
//       addFrameButtons();                // Menu, More, Next, banner
//       ...
//   }
//
// Screens that keep only part of the frame call the single pieces instead.
#pragma once

#include <string>
#include <vector>

#include "engine/input/listeners.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/kit/WidgetLog.h"

struct FrameLayout {
    const char* screen;          // the screen's class name
    int level;                   // reported by displayCompletePopup; 0 = none
    const char* background;
    const char* backgroundOver;  // a second picture over the background, or nullptr
    bool familyA;                // the dress-up screens' variant of the buttons
    engine::Vec2 more;           // design points handed to viewPoint
    engine::Vec2 next;
    int nextRoute;               // route code of nextCode 2; -1 = none
    int menuRoute;               // route code of nextCode -1
    int buttonZ;                 // z of Menu, More and Next; 0 = the usual (Menu 5, others 0)
    float buttonGlobalZ;
    float bannerGlobalZ;
};

// The row of a screen class; every level screen has one.
const FrameLayout& frameLayoutFor(const std::string& screen);

// Far outside the view, where unused nodes are parked.
engine::Vec2 parkingPoint();

class LevelFrame : public engine::Layer {
public:
    explicit LevelFrame(const FrameLayout& layout);

    // ---- creation pieces, in the frame's order ----------------------------------
    // Steps 1 to 3: listeners (and the dispatcher on), white colour, background.
    bool initFrame();
    void addListeners();
    void addBackground();
    // Steps 5, 7, 8 and 9.
    void addFrameButtons();
    void addMenu();
    void addMore();
    void addNext();
    void addBanner();
    // An emitter parked outside the screen and stopped, for the screen to move and restart.
    engine::ParticleEmitter* addParkedEmitter(engine::Node* parent, const std::string& file, int z,
                                              float scale);
    // The finale burst of a screen that reports from its last tool: over the
    // middle of the view on every screen shape, stopped until the level is done.
    engine::ParticleEmitter* addFinaleEmitter();

    // ---- operations every level screen offers -------------------------------------
    void setToucheOff(float delay);
    void setToucheOn(float);
    void uiButtonAction(engine::Widget* sender, engine::TouchEvent type);
    void buttonClickAction(engine::Node* node);
    void buttonSelectAction(engine::Node* node);
    void Appri_Sound();
    virtual void checkIsLevelComplete() {}
    virtual void displayCompletePopup();
    virtual void createCompletePopup() {}
    // Asks for a rewarded video and polls its result every second.
    void requestRewardUnlock();
    void startRewardVideo(float);
    virtual void goToLevel(float);

    // ---- members -------------------------------------------------------------------
    engine::TouchesListener* touchListener = nullptr;
    engine::KeyListener* keyListener = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* backgroundOverSprite = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Sprite* moreButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* bannerSprite = nullptr;
    int nextCode = 0;
    bool isCompleteShown = false;
    unsigned int appriSoundId = 0;

    const FrameLayout& layout() const { return layout_; }

protected:
    // The route code for a nextCode, or -1 for none; the table's by default.
    virtual int routeFor(int code) const;
    // Removes the lock badges of the items a reward unlocks (the screen's own).
    virtual void unlockOfferedItems() {}
    virtual void onBackKey();

    // The screen's own touch handling, in layer coordinates, after the frame's.
    virtual void onTouchBegan(engine::Vec2) {}
    virtual void onTouchMoved(engine::Vec2) {}
    virtual void onTouchEnded(engine::Vec2) {}
    // A touch the system took away (a call, a gesture of the system). The
    // rubbing screens treat it as the finger lifting, so no tool stays held.
    virtual void onTouchCancelled(engine::Vec2) {}
    // The frame's part of a touch began: More, then Next. True when it acted.
    // A screen with buttons of its own (the facial spa) widens it; one that
    // tests them in an order of its own returns false here and calls the two
    // pieces where its order puts them (the photo shoot).
    virtual bool frameTouchBegan(engine::Vec2 p) { return touchMore(p) || touchNext(p); }
    bool touchMore(engine::Vec2 p);
    bool touchNext(engine::Vec2 p);

private:
    const FrameLayout& layout_;
};
