// The henna application of levels 5 (hands) and 7 (feet): the chosen design
// shows faint on the limbs; the applicator brings it out along its path, the
// fan dries it and the shower turns it red. Then Next leads to the decoration.
#pragma once

#include <array>

#include "engine/particles/particle_emitter.h"
#include "engine/render/render_canvas.h"
#include "engine/scene/scene.h"
#include "game/kit/HeldTool.h"
#include "game/kit/LevelFrame.h"
#include "game/kit/Rubbing.h"

class HMahendiScreen : public LevelFrame {
public:
    enum Tool { None = 0, Applicator = 1, Fan = 2, Shower = 3 };

    HMahendiScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createPlayArea();
    void createPanel();
    void resetTexture();
    void DummyPushBack();
    void tool_1_completed();
    void tool_2_completed();
    void tool_3_completed();

    bool feet() const { return feet_; }
    int currentTool() const { return heldTool.tool(); }

    engine::Layer* playLayer = nullptr;
    engine::Sprite* leftLimb = nullptr;
    engine::Sprite* rightLimb = nullptr;
    engine::RenderCanvas* eraseCanvas = nullptr;
    engine::Sprite* eraserDot = nullptr;
    PathPoints pathPoints;
    Stroke stroke;
    HeldTool heldTool;
    std::array<engine::Sprite*, 4> toolIcons{};   // 1..3
    std::array<engine::Sprite*, 4> heldImages{};  // 1..3
    unsigned int loopSound = 0;
    engine::Layer* panelLayer = nullptr;
    engine::ParticleEmitter* starEmitters[2] = {nullptr, nullptr};
    engine::ParticleEmitter* finaleEmitter = nullptr;

protected:
    int routeFor(int code) const override;
    void onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override;
    void onTouchEnded(engine::Vec2 p) override;
    void onTouchCancelled(engine::Vec2 p) override;

private:
    engine::Sprite* addLimb(const char* picture);
    void addHeldImages();
    void raiseRed(const engine::Rect& reach);
    // What every tool's end shares; the tool's own ending comes after it.
    void finishTool();
    void showFrameButtons(bool on);
    // A design point of the play layer, on the screen.
    engine::Vec2 onScreen(engine::Vec2 design) const;

    bool feet_ = false;
};
