/*
 * Shows a splash while timers run, then builds the screen that the route code stands for and
 * replaces itself with it. The code is kept in the global sceneName, which decides both which
 * timers init starts and where gotoHome leads. The launch route uses its longer splash to prepare
 * the advertisements and the fire skeleton; other routes show an animated text and request a
 * full-screen advertisement.
 */
#include "game/app/LoadingScreen.h"

#include "engine/actions/actions.h"
#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "game/bridge/HelperClass.h"
#include "game/care/HairSpaScreen.h"
#include "game/care/spa_View.h"
#include "game/ceremonies/HaldiScreen.h"
#include "game/ceremonies/WeddingScreen.h"
#include "game/henna/HMahendiSelectionScreen.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/Main_Scrren.h"
#include "game/photo/Photo_Shoot.h"
#include "game/styling/DressupScreen.h"
#include "game/styling/GDressupScreen.h"
#include "game/styling/HDecorationScreen.h"
#include "game/styling/KamerbandhScreen.h"
#include "game/styling/LDecorationScreen.h"
#include "game/styling/MakeupScreen.h"

using engine::Engine;
using engine::make;
using engine::RefPtr;
using engine::Scene;

int sceneName = 0;
std::map<std::string, RefPtr<engine::SkeletonRenderer>> skeleRendererCache;

RefPtr<Scene> LoadingScreen::createScene(int code) {
    // Set before init, which branches on it. gotoHome reads it again when its timer fires, so a
    // later createScene would redirect a splash still waiting.
    sceneName = code;
    auto scene = make<Scene>();
    auto layer = make<LoadingScreen>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LoadingScreen::init() {
    setName("LoadingScreen");
    Engine& e = Engine::get();

    backgroundSprite = addChild(make<engine::Sprite>("Sp_Bg.jpg"));
    backgroundSprite->setPosition(viewPoint(320, 568));

    // Keeps effects of the screen being left from sounding on under the splash.
    e.audio().stopAllEffects();

    if (sceneName != 0) {
        textSprite = addChild(make<engine::Sprite>("SP_Text_Ani_1.png"));
        textSprite->setPosition(viewPoint(320, 180));
        textSprite->setScale(0.85f);
        // Four pictures at 0.15 s each make a loop of 0.6 s, about four rounds before the splash
        // ends.
        textSprite->run(engine::act::repeatForever(engine::act::animate(
            {"SP_Text_Ani_1.png", "SP_Text_Ani_2.png", "SP_Text_Ani_3.png", "SP_Text_Ani_4.png"}, 0.15f)));
        // The advertisement is requested 2 s before the screen changes, so the request does not
        // coincide with building the next scene.
        scheduleOnce("showAd", 0.5f, [this] { showAd(); });
        scheduleOnce("gotoHome", 2.5f, [this] { gotoHome(); });
    } else {
        HelperClass::initSDKBox();
        HelperClass::loadSDKBox();
        // Loading waits half a second rather than running inside init, and is due well before the
        // 4.1 s change of scene.
        scheduleOnce("Load_Spine_Data", 0.5f, [this] { Load_Spine_Data(); });
        scheduleOnce("appOpenAd", 4.0f, [this] { appOpenAd(); });
        scheduleOnce("gotoHome", 4.1f, [this] { gotoHome(); });
    }
    return true;
}

void LoadingScreen::showAd() { HelperClass::showFullAd(); }

void LoadingScreen::appOpenAd() { HelperClass::showAppOpenAd(); }

void LoadingScreen::Load_Spine_Data() {
    auto it = skeleRendererCache.find("Fire.atlas");
    // An entry holding null counts as missing, so a load that gave nothing is tried again on the
    // next launch route.
    if (it != skeleRendererCache.end() && it->second) return;
    // The cache's reference keeps it for the whole run.
    RefPtr<engine::SkeletonRenderer> renderer = engine::SkeletonRenderer::create("Fire.json", "Fire.atlas", 1);
    // emplace leaves an existing key untouched, so a null entry has to be erased first or the new
    // renderer would be dropped.
    skeleRendererCache.erase("Fire.atlas");
    skeleRendererCache.emplace("Fire.atlas", renderer);
}

void LoadingScreen::gotoHome() {
    engine::SceneManager& scenes = Engine::get().scenes();
    RefPtr<Scene> next;
    // The level globals are set before createScene, so that the new screen can read them while it
    // is being created. Screens that serve two levels are told apart by selectedMainLevel: code 12
    // means level 7 and opens the henna screen as variant 6, while code 11 opens it as variant 5.
    switch (sceneName) {
    case 0:
    case 1: next = Main_Scrren::createScene(); break;
    case 2:
    case 3: next = LevelScreen::createScene(); break;
    case 4: selectedMainLevel1 = 9; next = MakeupScreen::createScene(); break;
    case 5: selectedMainLevel1 = 11; next = DressupScreen::createScene(); break;
    case 6: selectedMainLevel1 = 12; next = GDressupScreen::createScene(); break;
    case 7: selectedMainLevel1 = 14; next = WeddingScreen::createScene(); break;
    case 8: selectedMainLevel1 = 13; next = Photo_Shoot::createScene(); break;
    case 9: selectedMainLevel1 = selectedMainLevel = 3; next = HaldiScreen::createScene(); break;
    case 10: selectedMainLevel1 = selectedMainLevel = 4; next = HaldiScreen::createScene(); break;
    case 11: selectedMainLevel1 = selectedMainLevel = 5; next = HMahendiSelectionScreen::createScene(); break;
    case 12:
        selectedMainLevel1 = 7;
        selectedMainLevel = 6;
        next = HMahendiSelectionScreen::createScene();
        break;
    case 13: selectedMainLevel1 = 6; next = HDecorationScreen::createScene(); break;
    case 14: selectedMainLevel1 = 8; next = LDecorationScreen::createScene(); break;
    case 15: selectedMainLevel1 = 1; next = HairSpaScreen::createScene(); break;
    case 16: selectedMainLevel1 = 2; next = spa_View::createScene(); break;
    case 17: selectedMainLevel1 = 10; next = KamerbandhScreen::createScene(); break;
    // Returns to the scene below on the stack instead of building one. A successful pop must
    // return here, or the replace at the end would act on the scene just uncovered.
    case 18:
        // Nothing beneath on the stack would leave the player on this splash
        // for good: the level map takes over, as for an unknown route.
        if (scenes.pop()) return;
        next = LevelScreen::createScene();
        break;
    default: next = LevelScreen::createScene(); break;
    }
    scenes.replace(next);
}
