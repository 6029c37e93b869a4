// The game's application object, the screen-metric globals every screen lays
// itself out with, and the audio and level globals that cross screens.
//
// The design canvas is 640 x 1136. Full-screen backgrounds and frame buttons go
// through viewPoint (top-row buttons add buttonTopDistance to y); play areas go
// in a layer at (GameLayerPositionX, GameLayerPositionY) at design points times
// designScaleX()/designScaleY().
#pragma once

#include "engine/platform/application.h"
#include "engine/scene/geometry.h"

// ---- screen metrics (written at launch, read by the screens) ------------------
extern engine::Size screenSize;            // the design size, (640, 1136) in portrait
extern engine::Size CurscreenSize;         // window pixels at launch
extern engine::Size deviceResolutionSize;  // copy of CurscreenSize
extern engine::Size ViewResolutionSize;    // the visible area in design units
extern float designResolutionScale;        // 640 / 1136
extern float deviceResolutionScale;        // window width / height
extern float GameLayerPositionX;           // half the extra visible width, or 0
extern float GameLayerPositionY;           // half the extra visible height, or 0
extern float buttonTopDistance;            // -30, added to the y of top-row buttons
extern float BackgroundScale;
extern float LongdeviceScaleXDiff;
extern float LongdeviceScaleYDiff;
extern bool isPad;
extern bool isiPhoneX;

float designScaleX();
float designScaleY();
// A design point of the play area in its layer: times designScaleX()/designScaleY().
engine::Vec2 designed(engine::Vec2 p);
// A design point stretched over the visible area.
engine::Vec2 viewPoint(float x, float y);
// The mean of designScaleX() and designScaleY(), the uniform scale of many nodes.
float meanDesignScale();
// viewPoint(x, y) with buttonTopDistance added to y, for the top row of buttons.
engine::Vec2 topRowPoint(float x, float y);
// A design point of the play area in the screen's own coordinates, for nodes
// added to the screen that belong to the play area (offset once, like its layer).
engine::Vec2 playAreaPoint(float x, float y);
// A layer scales about the centre of its content, the visible area, which lies
// off the design area's centre by the play area's offset: scaled by `scale`,
// everything in it strays by this much. A scaled layer of the play area takes it
// off its position.
engine::Vec2 scaledLayerDrift(float scale);

// ---- audio switches -------------------------------------------------------------
extern bool isMusicOn;
extern bool isSoundOn;
extern float bg_sound_volume;      // music volume while music is on
extern float effect_sound_volume;  // effects volume while sound is on

// ---- choices handed from screen to screen -----------------------------------------
extern bool isRateShow;          // the rate pop-up may still be offered in this run
extern int selectedMainLevel;    // variant of the shared screens: haldi 3/4, henna 5/6
extern int selectedMainLevel1;   // the level number being played, 1..14

class GameApp : public engine::Application {
public:
    GameApp() = default;
    // Shuts the audio player down, unless a newer GameApp has taken over.
    ~GameApp() override;

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
    engine::ContextAttributes contextAttributes() override;

    static void setMusicStatus(bool on);
    static void setSoundStatus(bool on);
    // Raises "CompleteLevel" to level + 1 unless it is already higher.
    static void levelComplete(int level);
};
