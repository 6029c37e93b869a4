// Level 2, the facial spa: the bride's face and a strip of six pages of two
// tools each (masks and showers, tweezers, dryer, wiper, cucumber slices, hair
// band, eye pads). Each finished pair slides the strip on; all twelve finish the level.
//
// The screen's work is split by job: spa_View.cpp builds the scene and picks a
// tool when a touch begins, SpaTools.cpp moves and lets go of the tool in hand,
// SpaPages.cpp turns the pages, runs the waiting clock and finishes the level.
#pragma once

#include <array>
#include <functional>

#include "engine/particles/particle_emitter.h"
#include "engine/render/render_canvas.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/kit/LevelFrame.h"
#include "game/kit/Rubbing.h"
#include "game/kit/helper_class.h"

// The spa's helper while a spa screen lives (null otherwise).
extern helper_class* help_spa;

class spa_View : public LevelFrame {
public:
    static constexpr int kTools = 12;
    static constexpr int kPages = 8;  // six with tools, two left empty
    static constexpr int kSensors = 25;
    // Ids of the current tool besides the panel tools 1..12.
    static constexpr int kSlice1 = 100, kSlice2 = 201, kPad1 = 501, kPad2 = 502;

    spa_View();
    ~spa_View() override;
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    // ---- pages (spa_View.cpp) ------------------------------------------------------
    void layer_opacity();
    void resetView();
    void resetTexture();

    // ---- touch gate: the spa switches only its own touch listener -------------------
    void setTouche(float);
    void setToucheOff(float delay);

    // ---- tools in hand (SpaTools.cpp) ------------------------------------------------
    void showToolParticle();
    void rub_Sound();
    void textur_chnge();

    // ---- page advance, waiting clock, finish (SpaPages.cpp) ---------------------------
    void chack_View();
    void visibleClock(bool show);
    void visibleClock_2(bool show);
    // Reports the level; the spa shows no pop-up.
    void displayCompletePopup() override;

    // ---- nodes ---------------------------------------------------------------------------
    engine::Layer* playLayer = nullptr;
    engine::Layer* panelStrip = nullptr;
    std::array<engine::Layer*, kPages> pageLayers{};
    std::array<engine::Sprite*, kTools + 1> toolIcons{};  // [1..12]
    std::array<engine::Sprite*, kTools + 1> heldTools{};  // [1..12]
    std::array<engine::Vec2, kTools + 1> heldToolHomes{};
    engine::Sprite* reachProbe = nullptr;
    engine::Sprite* brushDot = nullptr;
    engine::RenderCanvas* canvas = nullptr;
    std::array<engine::Sprite*, kSensors> sensors{};

    engine::ParticleEmitter* backgroundShine = nullptr;
    engine::Sprite* panelBackground = nullptr;
    engine::Sprite* eyeWhites = nullptr;
    engine::Sprite* eyeballs = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* leftBrow = nullptr;
    engine::Sprite* rightBrow = nullptr;
    engine::Sprite* frontHair = nullptr;
    engine::Sprite* hairBandArea = nullptr;
    engine::Sprite* mask = nullptr;
    engine::Sprite* dirt1 = nullptr;
    engine::Sprite* dirt2 = nullptr;
    engine::ParticleEmitter* sparkle = nullptr;
    engine::ParticleEmitter* showerSpray = nullptr;
    engine::ParticleEmitter* lather = nullptr;
    engine::ParticleEmitter* steam = nullptr;
    engine::Sprite* pluckedHair = nullptr;
    engine::Sprite* waterDrops = nullptr;
    std::array<engine::Sprite*, 2> sliceIcons{};
    std::array<engine::Sprite*, 2> padIcons{};
    engine::Sprite* sliceImage = nullptr;  // the first slice; the second is held tool 10
    engine::Sprite* padImage = nullptr;    // the first pad; the second is held tool 12
    engine::ParticleEmitter* finaleEmitter = nullptr;
    // A plain sprite here, tested by the spa's own touch handler.
    engine::Sprite* menuButton = nullptr;
    engine::ColorLayer* clockOverlay = nullptr;
    engine::Sprite* clockFace = nullptr;
    engine::Sprite* hourHand = nullptr;
    engine::Sprite* minuteHand = nullptr;
    engine::Sprite* secondHand = nullptr;
    engine::Sprite* clockCap = nullptr;

    // ---- state ------------------------------------------------------------------------------
    Stroke stroke;
    int pageIndex = 0;
    int currentTool = 0;
    std::array<bool, kTools + 1> doneFlags{};
    int sensorCount = 0;
    int browCount = 0;
    int sliceCount = 0;
    int padCount = 0;
    std::array<engine::Vec2, 2> sliceTargets{};
    std::array<engine::Vec2, 2> padTargets{};
    bool rubLock = false;
    bool pluckLock = false;
    unsigned int clockSound = 0;

protected:
    bool frameTouchBegan(engine::Vec2 p) override;
    void onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override;
    void onTouchEnded(engine::Vec2 p) override;
    void onTouchCancelled(engine::Vec2 p) override;

private:
    // Creation, in the order the scene is built.
    void createFace();
    void createSensors();
    void createPanel();
    void createEffects();
    void createEyeItems();
    void createClock();
    void addSpaMenu();

    // A touch (in the screen's space) taken into the space of `n`'s parent.
    engine::Vec2 touchIn(const engine::Node* n, engine::Vec2 p) const;
    // The image that follows the finger for the current tool, or null.
    engine::Sprite* heldImage() const;

    // Tools in hand (SpaTools.cpp).
    void moveMask(engine::Vec2 play, engine::Vec2 hand);
    void moveShower(engine::Vec2 play, engine::Vec2 hand);
    void moveTweezers(engine::Vec2 play, engine::Vec2 hand);
    void pluck(engine::Sprite* brow);
    void moveDryer(engine::Vec2 play, engine::Vec2 hand);
    void moveWiper(engine::Vec2 play, engine::Vec2 hand);
    void moveHairBand(engine::Vec2 play, engine::Vec2 hand);
    void moveSlice(engine::Vec2 play, engine::Vec2 hand);
    void movePad(engine::Vec2 play, engine::Vec2 hand);
    // True when the drops are dry; otherwise takes one step off their opacity.
    bool dryDrops();
    void releaseItem(engine::Sprite* item, engine::Vec2 panelSpot, engine::Sprite* icon);

    // Waiting clock (SpaPages.cpp).
    void showClock(void (spa_View::*hide)(bool));
    // Touches wait 0.5 s; the clock goes and its sound stops.
    void hideClock();
    // The cucumber (10) or eye-pad (12) step is done once its clock has run.
    void clockStepDone(int tool);
    void returnToPanel(engine::Sprite* item, engine::Vec2 panelSpot, std::function<void()> back);
    void resetSliceTargets();
    void resetPadTargets();
};
