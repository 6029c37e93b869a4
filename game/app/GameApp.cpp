/*
 * Measures the window at launch, derives the layout globals from it, seeds the store on a first
 * run and starts the first scene. The small functions near the top turn design points into view
 * points using those globals, so they give usable results after launch has written them. Volume
 * changes go straight to the engine's audio player, while the switches are also kept in globals
 * and in the store. nativeStart creates the GameApp that the host then drives through launch,
 * background and foreground.
 */
#include "game/app/GameApp.h"

#include <memory>

#include "engine/platform/engine.h"
#include "game/app/LoadingScreen.h"
#include "game/app/entry.h"
#include "game/bridge/HelperClass.h"

using engine::Engine;
using engine::Size;

// Zero until launch sets it. viewPoint divides by both sides, so no screen may be laid out before
// then.
Size screenSize{0, 0};
Size CurscreenSize{0, 0};
Size deviceResolutionSize{640, 1136};
Size ViewResolutionSize{640, 1136};
float designResolutionScale = 0;
float deviceResolutionScale = 0;
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float buttonTopDistance = -30;
float BackgroundScale = 1.0f;
float LongdeviceScaleXDiff = 0;
float LongdeviceScaleYDiff = 0;
bool isPad = false;
bool isiPhoneX = false;

bool isMusicOn = true;
bool isSoundOn = true;
float bg_sound_volume = 0.1f;
float effect_sound_volume = 0.5f;

bool isRateShow = true;
int selectedMainLevel = 5;
int selectedMainLevel1 = 1;

namespace {
// The design size handed to the view in both orientations.
const Size viewDesignSize{640, 1136};

// The one GameApp of the process; a new one destroys the old.
std::unique_ptr<GameApp> appOwner;
}  // namespace

// launch sets screenSize to 640 x 1136 or 1136 x 640, and the divisor follows the orientation, so
// the scale is 1 in either case.
float designScaleX() { return screenSize.width / (screenSize.width < screenSize.height ? 640.0f : 1136.0f); }

float designScaleY() { return screenSize.height / (screenSize.width < screenSize.height ? 1136.0f : 640.0f); }

// In a 1080 x 2400 window the visible area is 640 x 1422.2, so the design centre (320, 568) lands
// at (320, 711.1), the centre of the view.
engine::Vec2 viewPoint(float x, float y) {
    return {ViewResolutionSize.width * x / screenSize.width, ViewResolutionSize.height * y / screenSize.height};
}

engine::Vec2 designed(engine::Vec2 p) { return {p.x * designScaleX(), p.y * designScaleY()}; }

float meanDesignScale() { return (designScaleX() + designScaleY()) * 0.5f; }

engine::Vec2 topRowPoint(float x, float y) {
    engine::Vec2 p = viewPoint(x, y);
    return {p.x, p.y + buttonTopDistance};
}

// In the same 1080 x 2400 window GameLayerPositionY is 143.1, so (320, 568) gives (320, 711.1).
// Unlike viewPoint, this shifts points without stretching the distances between them.
engine::Vec2 playAreaPoint(float x, float y) {
    return engine::Vec2{GameLayerPositionX, GameLayerPositionY} + designed({x, y});
}

// At scale 1 there is no drift. At scale 0.5 with an offset of 143.1 the drift is 71.6.
engine::Vec2 scaledLayerDrift(float scale) {
    return {(1 - scale) * GameLayerPositionX, (1 - scale) * GameLayerPositionY};
}

GameApp::~GameApp() {
    // A GameApp replaced by a newer one leaves the audio to its successor:
    // our audio player stays silent once shut down.
    if (Application::current() && Application::current() != this) return;
    // Asks for the engine without assuming there is one, because a GameApp can exist before the
    // engine does.
    if (Engine* e = Engine::current()) e->audio().shutdown();
}

engine::ContextAttributes GameApp::contextAttributes() {
    engine::ContextAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.multisamples = 0;
    return a;
}

bool GameApp::launch() {
    Engine& e = Engine::get();
    engine::View& view = e.view();

    Size win = view.windowSize();
    CurscreenSize = win;
    deviceResolutionSize = CurscreenSize;
    designResolutionScale = 640.0f / 1136.0f;
    deviceResolutionScale = win.width / win.height;

    // Every metric is written here, so a later launch in the same process
    // (tests) starts from a clean slate.
    ViewResolutionSize = viewDesignSize;
    // The tighter side keeps its design length and the other grows. 1080 x 2400 has ratio 0.45,
    // below 0.563, so the height becomes 1422.2. 1536 x 2048 has ratio 0.75, so the width becomes
    // 852.
    if (designResolutionScale >= deviceResolutionScale)
        ViewResolutionSize.height = (640.0f / win.width) * win.height;
    else
        ViewResolutionSize.width = win.width * (1136.0f / win.height);

    // A second launch in the same process finds the view already there and keeps it.
    if (!view.created()) view.create("marigoldvowsjournal");
    view.frameInterval = 1.0f / 60.0f;

    isPad = isiPhoneX = false;
    GameLayerPositionX = GameLayerPositionY = 0;
    LongdeviceScaleXDiff = LongdeviceScaleYDiff = 0;
    if (win.width < win.height) {
        screenSize = Size(640, 1136);
        // Tall portrait window: the width is fixed and the extra height is split evenly above and
        // below the play area. For a height of 1422.2 the offset is 143.1 and BackgroundScale
        // 1.25, enough for a 1136-high background to fill the view.
        if (designResolutionScale >= deviceResolutionScale) {
            isiPhoneX = true;
            GameLayerPositionY = (ViewResolutionSize.height - 1136) * 0.5f;
            view.setDesign(viewDesignSize, engine::FitPolicy::FixedWidth);
            BackgroundScale = ViewResolutionSize.height / 1136;
            if (ViewResolutionSize.height > 1136 + 50) LongdeviceScaleYDiff = 50;
            ViewResolutionSize.width = 640;
        } else {
            // Portrait window wider than the design: the height is fixed and the extra width is
            // split between left and right. A visible width of 852 gives an offset of 106.
            isPad = true;
            GameLayerPositionX = (ViewResolutionSize.width - 640) * 0.5f;
            view.setDesign(viewDesignSize, engine::FitPolicy::FixedHeight);
            BackgroundScale = ViewResolutionSize.width / 640;
            ViewResolutionSize.height = 1136;
        }
    } else {
        // Landscape and square windows. Their ratio is at least 1, so the width was the side
        // extended above: 1920 x 1080 gives 2019.6, hence an offset of 689.8 and a BackgroundScale
        // of about 3.16.
        screenSize = Size(1136, 640);
        isiPhoneX = true;
        GameLayerPositionX = (ViewResolutionSize.width - 640) * 0.5f;
        view.setDesign(viewDesignSize, engine::FitPolicy::FixedHeight);
        BackgroundScale = ViewResolutionSize.width / 640;
        if (ViewResolutionSize.width > 640 + 35) LongdeviceScaleXDiff = 35;
        ViewResolutionSize.height = 1136;
    }

    view.contentScale = 1.0f;

    engine::KeyValueStore& store = e.store();
    store.setBool("SoundOn", true);
    // Despite its name, the flag is true once a first launch has been through here. Without it,
    // every start would put CompleteLevel back to 1 and lose the player's progress.
    if (!store.getBool("isGameLaunchFirstTime")) {
        store.setBool("isGameLaunchFirstTime", true);
        store.setBool("isMusicOn", true);
        store.setBool("isSoundOn", true);
        store.setInt("CompleteLevel", 1);
        store.flush();
        store.setInt("IS_Rate_Done", 0);
        store.flush();
        store.setInt("Hint_Counter", 2);
        store.flush();
    }

    // The host's callbacks answer from here on.
    HelperClass::registerHostCallbacks();

    // Comes after the metrics, because the loading screen places its sprites with viewPoint as it
    // is created.
    e.scenes().runFirst(LoadingScreen::createScene(0));
    return true;
}

// Changes volumes but not the switches, so enterForeground can still tell whether to restore them.
void GameApp::enterBackground() {
    Engine& e = Engine::get();
    e.stopLoop();
    e.audio().setMusicVolume(0);
    e.audio().setEffectsVolume(0.001f);
}

void GameApp::enterForeground() {
    Engine& e = Engine::get();
    e.startLoop();
    if (isMusicOn) {
        e.audio().setMusicVolume(bg_sound_volume);
        e.audio().setEffectsVolume(effect_sound_volume);
    }
}

// Off means volume 0, not a stop, so the music can be heard again by raising the volume. The
// global, the store and the player change together.
void GameApp::setMusicStatus(bool on) {
    isMusicOn = on;
    Engine& e = Engine::get();
    e.store().setBool("isMusicOn", on);
    e.audio().setMusicVolume(on ? bg_sound_volume : 0.0f);
}

void GameApp::setSoundStatus(bool on) {
    isSoundOn = on;
    Engine& e = Engine::get();
    e.store().setBool("isSoundOn", on);
    e.audio().setEffectsVolume(on ? effect_sound_volume : 0.001f);
}

// With 3 stored, finishing level 3 stores 4. Replaying level 2 then changes nothing, since 4 is
// greater than 2. The flush writes the progress out at once.
void GameApp::levelComplete(int level) {
    engine::KeyValueStore& store = Engine::get().store();
    if (store.getInt("CompleteLevel") > level) return;
    store.setInt("CompleteLevel", level + 1);
    store.flush();
}

namespace game {
void nativeStart() {
    // On Android the library loads before the engine exists; the Android glue
    // writes this line to the system log itself.
    if (Engine* e = Engine::current()) e->system().log("main", "nativeStart: creating GameApp");
    // Assigning destroys the GameApp held before, if any.
    appOwner = std::make_unique<GameApp>();
}
}  // namespace game
