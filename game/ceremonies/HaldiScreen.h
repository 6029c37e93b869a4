// Levels 3 and 4: the haldi ceremony of the bride and of the groom. First the
// paste is made on a table (five ingredients dragged into a bowl), then the
// haldi hand rubs it on along the figure's points, a clock shows the paste
// resting, and a shower washes it off.
//
// The preparation layer's scale is the phase: above 0 the table scene is up
// and every touch goes to the preparation; 0 means the ceremony.
#pragma once

#include <array>

#include "engine/particles/particle_emitter.h"
#include "engine/render/render_canvas.h"
#include "engine/scene/scene.h"
#include "game/ceremonies/HaldiVariants.h"
#include "game/kit/HeldTool.h"
#include "game/kit/LevelFrame.h"
#include "game/kit/Rubbing.h"
#include "game/kit/helper_class.h"

class HaldiScreen : public LevelFrame {
public:
    // Tools of the ceremony; during the preparation the tool held is the ingredient 1..5.
    static constexpr int kNoTool = 0, kHaldiHand = 1, kShower = 2;
    static constexpr int kIngredients = 5;

    HaldiScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    // ---- the ceremony (HaldiCeremony.cpp) ---------------------------------------
    void createPlayArea();
    // The figure without paste into the canvas, over the figure with it.
    void resetTexture();
    void DummyPushBack();
    void createPanel();
    void createClock();
    void displayClock(float delay);
    // Slides the bowl and the hand in (1) or the shower (2) after `delay`.
    void toolComeEffect(int which, float delay);
    void tool_1_completed();
    void tool_2_completed();

    // ---- the paste preparation (HaldiPreparation.cpp) -----------------------------
    void createHaldi();
    void createHaldiPanel();
    void toolComeEffectHaldi(int k, float delay);
    void tool_completedHaldi();
    void tool_completedHaldi_last();

    bool inPreparation() const;

    // The row shown; `variant` is null when the screen was built on a level
    // without a row of its own (then the bride shows, nothing is reported and
    // Next goes nowhere).
    const HaldiVariant* variant = nullptr;
    const HaldiVariant* shown = nullptr;

    helper_class* hintHelper = nullptr;

    // Ceremony.
    engine::Layer* playLayer = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* haldiOverlay = nullptr;
    engine::Sprite* eraserDot = nullptr;
    engine::RenderCanvas* eraseCanvas = nullptr;
    PathPoints pathPoints;
    Stroke stroke;
    engine::Layer* toolPanelLayer = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Sprite* handIcon = nullptr;
    engine::Sprite* showerIcon = nullptr;
    engine::Sprite* heldHand = nullptr;
    engine::Sprite* heldShower = nullptr;
    engine::Layer* clockLayer = nullptr;
    engine::Sprite* clockFace = nullptr;
    engine::Sprite* hourHand = nullptr;
    engine::Sprite* minuteHand = nullptr;
    engine::Sprite* secondHand = nullptr;
    engine::ParticleEmitter* finaleEmitter = nullptr;

    // Preparation; arrays indexed by ingredient 1..5 (entry 0 unused).
    engine::Layer* preparationLayer = nullptr;
    engine::Sprite* mixingBowl = nullptr;
    engine::Sprite* pasteFirstFill = nullptr;
    engine::Sprite* spoonInBowl = nullptr;
    engine::Sprite* pasteStirred = nullptr;
    engine::Layer* preparationPanelLayer = nullptr;
    std::array<engine::Sprite*, kIngredients + 1> ingredientIcons{};
    std::array<engine::Sprite*, kIngredients + 1> heldIngredients{};
    std::array<engine::ParticleEmitter*, kIngredients + 1> pourEmitters{};

    // What the finger holds (either phase).
    HeldTool held;
    unsigned int loopSound = 0;

protected:
    int routeFor(int code) const override;
    void onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override;
    void onTouchEnded(engine::Vec2 p) override;
    void onTouchCancelled(engine::Vec2 p) override;

private:
    // Takes `image` up under the finger at `at` (in the image's parent) in place of `icon`.
    void pickUp(engine::Sprite* icon, engine::Sprite* image, int tool, engine::Vec2 at);
    // The finger lifts (or the touch is cancelled): the tool goes home, its icon comes back.
    void putDown();
    void stopLoopSound();
    // Where used icons leave the panel for, to the left.
    static constexpr engine::Vec2 kPanelExit{-320, 100};
    // An icon that has done its job shows once more and leaves to the left.
    void retireIcon(engine::Sprite* icon, float showAfter, float leaveAfter);

    void preparationTouchBegan(engine::Vec2 p);
    void preparationTouchMoved(engine::Vec2 p);
    void ceremonyTouchBegan(engine::Vec2 p);
    void ceremonyTouchMoved(engine::Vec2 p);
    void rubHaldi(engine::Vec2 atFinger);
    void showerHaldi(engine::Vec2 atFinger);

    // A point of the screen in `node`'s space.
    engine::Vec2 inNode(const engine::Node* node, engine::Vec2 p) const;
};
