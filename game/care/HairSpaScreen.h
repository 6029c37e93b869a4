// Level 1, the hair spa: the bride with loose hair and six tools that come into
// the bottom panel in three stages: cream and hand, the shower, the conditioner
// and its shower, the dryer. Each is rubbed over the hair until enough of it is
// covered; after the dryer the level is done and Next leads to the facial spa.
#pragma once

#include <array>

#include "engine/render/render_canvas.h"
#include "engine/scene/scene.h"
#include "game/kit/HeldTool.h"
#include "game/kit/LevelFrame.h"
#include "game/kit/Rubbing.h"
#include "game/kit/helper_class.h"

class HairSpaScreen : public LevelFrame {
public:
    static constexpr int kTools = 6;
    static constexpr int kCreamPoints = 30;
    static constexpr int kBubblePoints = 48;

    HairSpaScreen();
    static engine::RefPtr<engine::Scene> createScene();
    bool init();

    void createCharacter();
    void createPanel();
    // Brings the tools of stage 1, 2 or 3 into the panel after `delay` seconds.
    void showPanel(int stage, float delay);
    // Ends the tool in hand: slides it out, lets the next one in, and after the
    // dryer completes the level.
    void tool_completed();

    helper_class* hintHelper = nullptr;
    engine::Layer* playLayer = nullptr;
    engine::Layer* panelLayer = nullptr;
    std::array<engine::Sprite*, kCreamPoints> creamDots{};
    std::array<engine::Sprite*, kBubblePoints> foamBubbles{};
    engine::Sprite* eraserDot = nullptr;
    engine::RenderCanvas* canvas = nullptr;
    engine::Sprite* hair1 = nullptr;
    engine::Sprite* hair2 = nullptr;
    engine::Sprite* conditioner = nullptr;
    // Indexed by tool number, 1..6.
    std::array<engine::Sprite*, kTools + 1> toolIcons{};
    std::array<engine::Sprite*, kTools + 1> heldTools{};

    // The tool in hand (its number is the current tool, 0 for none); it goes
    // home to its icon.
    HeldTool heldTool;
    Stroke stroke;
    unsigned int loopSound = 0;
    // What the tool in use must still pass over.
    PathPoints pathPoints;

protected:
    void onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override;
    void onTouchEnded(engine::Vec2 p) override;
    // The system took the touch away: the tool goes back as if the finger lifted.
    void onTouchCancelled(engine::Vec2 p) override { onTouchEnded(p); }
    // The tool's loop does not outlive the screen.
    void onExit() override;

private:
    void createCharacterSprites();
    void pickTool(engine::Vec2 p);
    // What the tool in hand does to the hair at this move.
    void rub(engine::Vec2 playPoint);
    void dry(const engine::Rect& reach);
    void releaseTool();
    void stopLoopSound();
    // Takes the hair as it looks now into the canvas.
    void snapshotHair();
    void slideIconIn(int tool, float delay, bool withSound);
    void slideIconOut(int tool, float x);
    void freeIcon(int tool);

    engine::Vec2 playPoint(engine::Vec2 p) const;
    engine::Vec2 panelPoint(engine::Vec2 p) const;
};
