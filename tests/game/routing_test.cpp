// The loading screen: its timings at launch and on every other change of
// scene, and both routing tables.
#include "engine/actions/action.h"
#include "game/menus/LevelScreen.h"
#include "game_fixture.h"

namespace {

// Counts frames at 60 a second to check when the loading screen acts and where a route code leads.
// The fixture launches the game and parks the level globals on a marker value. A test then posts a
// scene change into the next frame, steps to one frame before an event, and looks again a frame
// later. One table maps codes to screens and levels, a second maps levels on the map to codes, and
// the last test runs both in a row. The globals, the skeleton cache and the host's recorded calls
// are shared, so tests reset or park them before they measure.
constexpr int kUnchanged = -99;

class RoutingTest : public game_testing::GameTest {
protected:
    // Launches and leaves the launch screen behind, then parks the level globals
    // on values no route sets.
    void SetUp() override {
        GameTest::SetUp();
        makeEngine();
        game::nativeStart();
        ASSERT_TRUE(engine::Application::current()->launch());
        // Parked after launch() has returned, so nothing done during the launch can overwrite the
        // marker. No frame has run yet, and the launch's own loading screen is still waiting for
        // its first one.
        selectedMainLevel1 = kUnchanged;
        selectedMainLevel = kUnchanged;
    }

    // Leaves for the loading screen from inside a frame, as a screen's handler
    // does; returns after that frame.
    void go(int code) {
        // The lambda runs later, inside step(), so the code is captured by value. The loading
        // screen is already the current one when step() returns, so the frames a test counts from
        // there include the half second of this fade.
        eng->post([this, code] { eng->scenes().replace(LoadingScreen::createScene(code), 0.5f); });
        step();
    }
    // Looks for the key only, so an entry holding null counts as cached too. Tests that need a
    // real renderer check the pointer as well.
    bool cached() const { return skeleRendererCache.count("Fire.atlas") != 0; }
};

// What one code must lead to. The two levels are kept apart because a route may set one, both
// alike or both differently: code 4 sets only the first to 9, code 9 sets both to 3, and code 12
// sets 7 and 6.
struct Route {
    int code;
    const char* screen;
    int level1, level;  // kUnchanged: left alone
};

class RouteTableTest : public RoutingTest, public ::testing::WithParamInterface<Route> {};

TEST_P(RouteTableTest, DestinationAndLevelGlobalsAfterTheSplash) {
    const Route& r = GetParam();
    go(r.code);
    // The code is in sceneName as soon as the loading screen is up, well before the route is
    // taken.
    EXPECT_EQ(sceneName, r.code);
    ASSERT_EQ(screen(), "LoadingScreen");
    // 2.5 s of splash, 4.1 s at launch.
    int frames = r.code == 0 ? 246 : 150;
    // Stops one frame short, at 245 of 246 or 149 of 150. The first level global still holds the
    // marker here, so a route that wrote its level on opening the loading screen would fail.
    step(frames - 1);
    EXPECT_EQ(screen(), "LoadingScreen");
    EXPECT_EQ(selectedMainLevel1, kUnchanged);
    step();
    EXPECT_EQ(screen(), r.screen);
    EXPECT_EQ(selectedMainLevel1, r.level1);
    EXPECT_EQ(selectedMainLevel, r.level);
    // The routing step replaces at once: no fade.
    EXPECT_FALSE(eng->scenes().inTransition());
}

const Route kRoutes[] = {
    {0, "Main_Scrren", kUnchanged, kUnchanged},
    {1, "Main_Scrren", kUnchanged, kUnchanged},
    {2, "LevelScreen", kUnchanged, kUnchanged},
    {3, "LevelScreen", kUnchanged, kUnchanged},
    {4, "MakeupScreen", 9, kUnchanged},
    {5, "DressupScreen", 11, kUnchanged},
    {6, "GDressupScreen", 12, kUnchanged},
    {7, "WeddingScreen", 14, kUnchanged},
    {8, "Photo_Shoot", 13, kUnchanged},
    {9, "HaldiScreen", 3, 3},
    {10, "HaldiScreen", 4, 4},
    {11, "HMahendiSelectionScreen", 5, 5},
    {12, "HMahendiSelectionScreen", 7, 6},
    {13, "HDecorationScreen", 6, kUnchanged},
    {14, "LDecorationScreen", 8, kUnchanged},
    {15, "HairSpaScreen", 1, kUnchanged},
    {16, "spa_View", 2, kUnchanged},
    {17, "KamerbandhScreen", 10, kUnchanged},
    {-1, "LevelScreen", kUnchanged, kUnchanged},
    {-100, "LevelScreen", kUnchanged, kUnchanged},
    {19, "LevelScreen", kUnchanged, kUnchanged},
    {1000, "LevelScreen", kUnchanged, kUnchanged},
};

// GoogleTest accepts only letters, digits and underscores in these names, so -100 becomes
// minus100.
INSTANTIATE_TEST_SUITE_P(Codes, RouteTableTest, ::testing::ValuesIn(kRoutes), [](const auto& info) {
    int c = info.param.code;
    return c < 0 ? "minus" + std::to_string(-c) : std::to_string(c);
});

TEST_F(RoutingTest, LaunchSequenceBannerSkeletonAppOpenThenHome) {
    // Launch ran before the first frame; the screen runs from frame 1 on.
    EXPECT_EQ(host->count("ShowAdmobBannerAdShow"), 1);
    step();
    ASSERT_EQ(screen(), "LoadingScreen");
    EXPECT_EQ(screenLayer<LoadingScreen>()->textSprite, nullptr);
    EXPECT_EQ(stopAllCount(), 1);

    step(29);  // 0.5 s into the screen, less a frame
    EXPECT_FALSE(cached());
    step();
    EXPECT_TRUE(cached());

    // Together with the 30 frames already counted since the first one this makes 239; the next
    // step reaches 240, which is 4.0 s.
    step(209);  // 4.0 s less a frame
    EXPECT_EQ(host->count("showAppOpenAd"), 0);
    step();
    EXPECT_EQ(host->count("showAppOpenAd"), 1);
    // Five frames and one more bring the total to 246, the same 4.1 s the route table expects for
    // code 0.
    step(5);
    EXPECT_EQ(screen(), "LoadingScreen");
    step();
    EXPECT_EQ(screen(), "Main_Scrren");
    // The launch asks for no interstitial.
    EXPECT_EQ(host->count("showAdmobInterstitial"), 0);
    EXPECT_EQ(host->methods(), (std::vector<std::string>{"ShowAdmobBannerAdShow", "showAppOpenAd"}));
}

TEST_F(RoutingTest, OrdinaryLoadingScreenAnimatesAsksForAnInterstitialAndLeaves) {
    stepUntilScreen("Main_Scrren");
    // Empties what the launch recorded and cached. Without this the banner and app-open calls
    // would be in the list compared at the end, and a skeleton left from the launch would look
    // like a fresh load.
    host->calls.clear();
    skeleRendererCache.clear();
    int stopsBefore = stopAllCount();

    go(1);
    auto* loading = screenLayer<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(stopAllCount(), stopsBefore + 1);
    ASSERT_NE(loading->textSprite, nullptr);
    EXPECT_EQ(loading->textSprite->pictureFile(), "SP_Text_Ani_1.png");
    EXPECT_FLOAT_EQ(loading->textSprite->scale(), 0.85f);
    EXPECT_TRUE(loading->textSprite->isRunningActions());

    // The request comes 30 frames in, at 0.5 s. The 119 frames and the single one after it
    // complete the 150 of the 2.5 s splash.
    step(29);
    EXPECT_EQ(host->count("showAdmobInterstitial"), 0);
    step();
    EXPECT_EQ(host->count("showAdmobInterstitial"), 1);
    step(119);
    EXPECT_EQ(screen(), "LoadingScreen");
    step();
    EXPECT_EQ(screen(), "Main_Scrren");
    // Only the launch starts the kit, caches the skeleton and asks for app-open.
    EXPECT_EQ(host->methods(), std::vector<std::string>{"showAdmobInterstitial"});
    EXPECT_FALSE(cached());
}

TEST_F(RoutingTest, TextAnimationShowsFourPicturesAtFifteenHundredthsEach) {
    go(2);
    auto* text = screenLayer<LoadingScreen>()->textSprite;
    ASSERT_NE(text, nullptr);
    std::vector<std::string> seen;
    // Samples before stepping and records only changes of picture. At 0.15 s a picture lasts 9
    // frames, so one round takes 36 and the last 4 samples see the first picture again.
    for (int i = 0; i < 40; ++i) {
        if (seen.empty() || seen.back() != text->pictureFile()) seen.push_back(text->pictureFile());
        step();
    }
    // 40 frames = 0.66 s: four pictures of 9 frames each, then the first again.
    EXPECT_EQ(seen, (std::vector<std::string>{"SP_Text_Ani_1.png", "SP_Text_Ani_2.png", "SP_Text_Ani_3.png",
                                              "SP_Text_Ani_4.png", "SP_Text_Ani_1.png"}));
}

TEST_F(RoutingTest, RouteEighteenPopsToTheSceneBeneath) {
    auto base = engine::make<engine::Scene>();
    base->addChild(engine::make<engine::Layer>())->setName("Beneath");
    eng->scenes().replace(base);
    step();
    // Pushes instead of using go(), which replaces: the base scene has to stay on the stack for
    // the pop to find it.
    eng->post([this] { eng->scenes().push(LoadingScreen::createScene(18)); });
    step();
    ASSERT_EQ(screen(), "LoadingScreen");
    step(150);
    EXPECT_EQ(screen(), "Beneath");
    EXPECT_EQ(eng->scenes().depth(), 1u);
}

TEST_F(RoutingTest, RouteEighteenWithNothingBeneathLeadsToTheLevelMap) {
    // go() replaces the only scene, so the stack holds nothing under the loading screen and code
    // 18 has to lead somewhere else than back.
    go(18);
    step(150);
    EXPECT_EQ(screen(), "LevelScreen");
    EXPECT_EQ(eng->scenes().depth(), 1u);
    EXPECT_EQ(selectedMainLevel1, kUnchanged);
}

TEST_F(RoutingTest, TheFireSkeletonIsLoadedOnceAndKept) {
    step(31);
    ASSERT_TRUE(cached());
    // Kept as a plain pointer to compare identity: a renderer built anew would have another
    // address while this one is alive.
    engine::SkeletonRenderer* fire = skeleRendererCache["Fire.atlas"].get();
    ASSERT_NE(fire, nullptr);
    EXPECT_NE(fire->data(), nullptr);
    // A second call finds the entry and builds nothing.
    screenLayer<LoadingScreen>()->Load_Spine_Data();
    EXPECT_EQ(skeleRendererCache.size(), 1u);
    EXPECT_EQ(skeleRendererCache["Fire.atlas"].get(), fire);
    // It outlives the loading screen.
    stepUntilScreen("Main_Scrren");
    EXPECT_EQ(skeleRendererCache["Fire.atlas"].get(), fire);
}

TEST_F(RoutingTest, AnEmptyEntryIsReplacedByANewRenderer) {
    skeleRendererCache["Fire.atlas"] = nullptr;
    // One frame brings up the loading screen but stays short of its own load at 0.5 s, so the
    // direct call below is what fills the entry.
    step();
    screenLayer<LoadingScreen>()->Load_Spine_Data();
    EXPECT_NE(skeleRendererCache["Fire.atlas"].get(), nullptr);
}

struct LevelRoute {
    int level;
    int code;  // -1000: nothing happens
};

class LevelRouteTest : public RoutingTest, public ::testing::WithParamInterface<LevelRoute> {};

TEST_P(LevelRouteTest, LevelNumberToRouteCodeThroughAFade) {
    eng->scenes().replace(LevelScreen::createScene());
    step();
    auto* map = screenLayer<LevelScreen>();
    ASSERT_NE(map, nullptr);
    // Marked after the map has opened, so a changed value can only come from the jump. For levels
    // without a route it must still be there afterwards.
    sceneName = kUnchanged;
    const LevelRoute& r = GetParam();
    eng->post([map, &r] {
        // goToLevel() gets 0 in every case; the level under test travels in selectedLevel.
        map->selectedLevel = r.level;
        map->goToLevel(0);
    });
    step();
    if (r.code == -1000) {
        EXPECT_EQ(screen(), "LevelScreen");
        EXPECT_FALSE(eng->scenes().inTransition());
        EXPECT_EQ(sceneName, kUnchanged);
        return;
    }
    EXPECT_EQ(screen(), "LoadingScreen");
    EXPECT_TRUE(eng->scenes().inTransition());
    EXPECT_EQ(sceneName, r.code);
    // 30 frames are the 0.5 s of the fade.
    step(30);
    EXPECT_FALSE(eng->scenes().inTransition());
}

// Read with the route table, levels 1 to 14 come back to themselves: level 7 gives code 12, whose
// route sets the first global to 7. Level -1 leads home through code 1, while 0, 15 and -2 lie
// outside the map and start nothing.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRouteTest,
                         ::testing::Values(LevelRoute{1, 15}, LevelRoute{2, 16}, LevelRoute{3, 9}, LevelRoute{4, 10},
                                           LevelRoute{5, 11}, LevelRoute{6, 13}, LevelRoute{7, 12}, LevelRoute{8, 14},
                                           LevelRoute{9, 4}, LevelRoute{10, 17}, LevelRoute{11, 5},
                                           LevelRoute{12, 6}, LevelRoute{13, 8}, LevelRoute{14, 7},
                                           LevelRoute{-1, 1}, LevelRoute{0, -1000}, LevelRoute{15, -1000},
                                           LevelRoute{-2, -1000}));

// A level chosen on the map comes back as the same level number.
TEST_F(RoutingTest, EveryLevelArrivesWithItsOwnNumber) {
    for (int level = 1; level <= 14; ++level) {
        eng->scenes().replace(LevelScreen::createScene());
        step();
        auto* map = screenLayer<LevelScreen>();
        ASSERT_NE(map, nullptr);
        eng->post([map, level] {
            map->selectedLevel = level;
            map->goToLevel(0);
        });
        // One frame for the posted jump and 150 for the splash. The globals are not parked again
        // between rounds, but each round expects a number other than the one before, so a route
        // that set nothing would fail.
        step(151);
        EXPECT_EQ(selectedMainLevel1, level) << "level " << level;
        if (level == 3 || level == 4) {
            EXPECT_EQ(selectedMainLevel, level);
        } else if (level == 5 || level == 7) {
            EXPECT_EQ(selectedMainLevel, level == 5 ? 5 : 6);
        }
    }
}

}  // namespace
