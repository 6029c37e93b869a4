// Level 14, the last: the couple before the fire and six rituals done in order
// from the bottom panel; after the sixth, petals fall and Next leads back to
// the level map.
#pragma once

#include <array>
#include <string>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/kit/LevelFrame.h"
#include "game/kit/helper_class.h"
#include "game/styling/Figures.h"

class WeddingScreen : public LevelFrame {
public:
    WeddingScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createCharacter();
    void createFire();
    void createPanel();
    void createSethoLayer();
    void createMangalsutraLayer();
    void createPetals();

    // Item k waits `delay`, then slides in to the middle of the panel.
    void showPanel(int k, float delay);
    void createHastaMelapLayer();
    void createMangalFerapLayer();
    void displaySethoLayer();
    void displayMangalsutraLayer();
    // Ends the current ritual and leads to the next one.
    void tool_completed();

    // ---- the couple and the marks the rituals reveal -------------------------------
    engine::Layer* groomLayer = nullptr;
    engine::Layer* brideLayer = nullptr;
    engine::Layer* headLayer = nullptr;
    BrideLayers brideLayers{};
    GroomLayers groomLayers{};
    engine::Sprite* ritualTwoSpot = nullptr;
    engine::Sprite* ritualOneSpotA = nullptr;
    engine::Sprite* ritualOneSpotB = nullptr;
    engine::Sprite* ritualSixMark = nullptr;
    engine::Sprite* sethoMark = nullptr;  // on the bride's head
    // Null when the launch cached no fire (or its files were damaged).
    engine::SkeletonAnimation* fire = nullptr;

    // ---- the panel -------------------------------------------------------------------
    engine::Layer* panelLayer = nullptr;
    engine::Sprite* panelSprite = nullptr;
    std::array<engine::Sprite*, 7> panelItems{};   // 1..6
    std::array<engine::Sprite*, 7> heldCopies{};   // 1, 2 and 6
    engine::Sprite* heldItem = nullptr;
    engine::Vec2 heldHome;                         // in the panel layer
    int currentRitual = 0;                         // 0 = none

    // ---- the close-ups -----------------------------------------------------------------
    engine::Layer* sethoLayer = nullptr;
    engine::Sprite* sethoCloseUp = nullptr;
    engine::Sprite* sethoTarget = nullptr;
    engine::Layer* mangalsutraLayer = nullptr;
    engine::Sprite* mangalsutraCloseUp = nullptr;
    engine::Sprite* mangalsutraTarget = nullptr;

    std::array<engine::ParticleEmitter*, 5> petals{};
    helper_class* helper = nullptr;

protected:
    void onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override;
    void onTouchEnded(engine::Vec2 p) override;
    void onTouchCancelled(engine::Vec2 p) override;

private:
    bool sethoOpen() const { return sethoLayer->scaleX() > 0; }
    bool mangalsutraOpen() const { return mangalsutraLayer->scaleX() > 0; }
    // A touch on the screen, in the panel layer's space.
    engine::Vec2 inPanel(engine::Vec2 p) const;
    bool touchesItem(int k, engine::Vec2 p) const;
    void pickUp(int k, engine::Vec2 p);
    // Drops the held copy onto `target` (a hidden spot or mark), which then shows.
    void placeOn(engine::Sprite* target);
    void sendBack();
    // The pointing hand from just below the panel's middle to `to` (on the screen).
    void pointFromPanel(engine::Vec2 to, float delay);
    // A node's position in the helper's space, where the hints and bursts go.
    engine::Vec2 inHelper(const engine::Node* n) const;
    void sethoRubbed();
    // Puts `layer` on the play area and gives it a black dimmer over the whole
    // screen and a picture (scale 0) to grow in over it, both drawn above the couple.
    static engine::Sprite* addCloseUp(engine::Layer* layer, const std::string& picture);
    // The timed picture of ritual 3 or 4.
    void createTimedPicture(const char* picture);
    void restartPetals();
    void stopPetals();
    // A used item waits, then slides off to the left.
    void panelItemLeaves(int k, float wait);
    // The close-up and its target shrink away, then the layer closes.
    void closeCloseUp(engine::Layer* layer, engine::Sprite* closeUp, engine::Sprite* target);
    void finishLevel();
};
