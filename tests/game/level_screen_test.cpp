// The level map: its layout, the glide to the level played last, and leaving
// by an icon, Home or the back key.
#include "engine/ui/image_widget.h"
#include "game/menus/LevelScreen.h"
#include "game_fixture.h"

namespace {

// Launches the real game, then swaps the map in over the launch's loading screen. The map pointer
// belongs to the scene and is fetched anew by each openMap(). Tests that touch an icon first step
// past the opening glide, since icon positions move with the scroll.
class LevelScreenTest : public game_testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        makeEngine();
        // nativeStart() comes before Application::current() is used, and the step puts the first
        // screen up before a test replaces it.
        game::nativeStart();
        ASSERT_TRUE(engine::Application::current()->launch());
        step();
    }
    // Opens the map from inside a frame, as the loading screen does.
    void openMap() {
        // The posted change runs inside the next step, so the layer can be looked up only after
        // it.
        eng->post([this] { eng->scenes().replace(LevelScreen::createScene()); });
        step();
        map = screenLayer<LevelScreen>();
        ASSERT_NE(map, nullptr);
    }
    // Pages are as wide as the 640 design, so page 13, the last, lies at 8320.
    float pageOffset(int page) const { return 640.0f * float(page); }
    // Levels count from 1 and pages from 0. The result holds only for the current scroll offset,
    // so take it once the pager is at rest.
    engine::Vec2 iconCentre(int level) const {
        engine::Node* icon = map->levelPager->page(size_t(level - 1));
        engine::Size s = icon->contentSize();
        return icon->toWorldSpace({s.width / 2, s.height / 2});
    }
    // Counts over all entries since the engine was made; nothing here clears them between steps.
    int logged(const std::string& text) const {
        int n = 0;
        for (auto& e : services->entries) n += e.kind == "log" && e.b == text;
        return n;
    }

    LevelScreen* map = nullptr;
};

TEST_F(LevelScreenTest, LayoutOfPagerIconsHomeEmitterAndBanner) {
    openMap();
    engine::Pager* pager = map->levelPager;
    EXPECT_EQ(pager->contentSize(), engine::Size(640, 876));
    EXPECT_EQ(pager->position(), viewPoint(320, 518));
    EXPECT_TRUE(pager->clippingEnabled());
    EXPECT_FALSE(pager->bounceEnabled());
    EXPECT_TRUE(pager->swallowsTouches());
    ASSERT_EQ(pager->pageCount(), 14u);
    for (int level = 1; level <= 14; ++level) {
        auto* icon = dynamic_cast<engine::ImageWidget*>(pager->page(size_t(level - 1)));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->tag(), level);
        EXPECT_TRUE(icon->touchEnabled());
        EXPECT_GT(icon->contentSize().width, 0) << "LS_Level_icon_" << level << ".png";
    }
    EXPECT_EQ(map->homeButton->tag(), -1);
    EXPECT_EQ(map->homeButton->localZ(), 5);
    EXPECT_EQ(map->homeButton->position(), viewPoint(55, 980) + engine::Vec2(0, -30));
    EXPECT_FALSE(map->levelEmitter->isActive());
    // The idle emitter is parked far outside the view and comes back only when an icon is chosen.
    EXPECT_GE(map->levelEmitter->position().x, 9000);
    EXPECT_GE(map->levelEmitter->position().y, 9000);
    EXPECT_EQ(map->levelEmitter->localZ(), 500);
    EXPECT_EQ(map->backgroundSprite->pictureFile(), "HMS_BG.jpg");
}

// The level stored as last played and the zero-based page expected for it. Values below the first
// level end on page 0, as -99 shows.
struct Glide {
    int lastLevel;
    int page;  // where the glide ends
};

class GlideTest : public LevelScreenTest, public ::testing::WithParamInterface<Glide> {};

TEST_P(GlideTest, OpensOnTheLastPageAndGlidesToTheLevelPlayedLastInOneSecond) {
    selectedMainLevel1 = GetParam().lastLevel;
    openMap();
    engine::Pager* pager = map->levelPager;
    // The map opens at 13 * 640 = 8320 whatever the last level was, so the glide runs backwards or
    // not at all.
    EXPECT_FLOAT_EQ(pager->scrollOffset(), pageOffset(13));
    float target = pageOffset(GetParam().page);
    float last = pager->scrollOffset();
    // The glide starts on the next frame and ends 1 s later.
    for (int f = 1; f <= 60; ++f) {
        step();
        EXPECT_LE(pager->scrollOffset(), last) << "frame " << f;
        last = pager->scrollOffset();
        // For level 14 the target is the starting offset itself, so a strict comparison would fail
        // on every frame.
        if (target < pageOffset(13)) {
            EXPECT_GT(pager->scrollOffset(), target) << "frame " << f;
        }
    }
    // The first step only starts the glide, so sixty steps leave it just short and the 61st lands
    // on the target.
    step();
    EXPECT_FLOAT_EQ(pager->scrollOffset(), target);
    EXPECT_EQ(pager->currentPage(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(LastLevel, GlideTest,
                         ::testing::Values(Glide{9, 8}, Glide{1, 0}, Glide{14, 13}, Glide{-99, 0}));

TEST_F(LevelScreenTest, AnIconChoosesItsLevelWhenTheTouchEndsNotWhenItBegins) {
    selectedMainLevel1 = 9;
    openMap();
    // Seventy frames outlast the 61 of the glide, so the icon is on screen and still when its
    // centre is taken.
    step(70);
    engine::Vec2 at = iconCentre(9);
    audio->clear();

    eng->input().queueTouch(engine::TouchPhase::Began, 1, at);
    // Holding the finger down for several frames must log the touch but neither play a sound nor
    // leave the map.
    step(5);
    EXPECT_EQ(screen(), "LevelScreen");
    EXPECT_EQ(logged("Widget::TouchEventType::BEGAN"), 1);
    EXPECT_TRUE(effectFiles().empty());

    eng->input().queueTouch(engine::TouchPhase::Ended, 1, at);
    step();
    EXPECT_EQ(logged("Widget::TouchEventType::ENDED"), 1);
    EXPECT_EQ(screen(), "LoadingScreen");
    EXPECT_TRUE(eng->scenes().inTransition());
    EXPECT_EQ(sceneName, 4);  // level 9, the make-up
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"Partica_1.mp3", "tap_sound.mp3"}));
    // The sparkle bursts at the icon and the icon pulses during the fade.
    EXPECT_TRUE(map->levelEmitter->isActive());
    // The emitter has left its parking place for the icon; its height is that of the pager.
    EXPECT_LT(map->levelEmitter->position().x, 9000);
    EXPECT_FLOAT_EQ(map->levelEmitter->position().y, map->levelPager->position().y);
    EXPECT_TRUE(map->levelPager->page(8)->isRunningActions());

    // Long enough for the fade and the loading screen to finish; the map is not used after this.
    step(151);
    EXPECT_EQ(screen(), "MakeupScreen");
    EXPECT_EQ(selectedMainLevel1, 9);
}

TEST_F(LevelScreenTest, ADragAcrossAnIconTurnsThePageWithoutChoosingIt) {
    selectedMainLevel1 = 5;
    openMap();
    step(70);
    engine::Vec2 at = iconCentre(5);
    eng->input().queueTouch(engine::TouchPhase::Began, 1, at);
    step();
    // Ten moves of 30 carry the finger 300 to the left, a little under half a page.
    for (int i = 1; i <= 10; ++i) {
        eng->input().queueTouch(engine::TouchPhase::Moved, 1, at - engine::Vec2(30.0f * i, 0));
        step();
    }
    eng->input().queueTouch(engine::TouchPhase::Ended, 1, at - engine::Vec2(300, 0));
    step(60);
    EXPECT_EQ(screen(), "LevelScreen");
    // Zero-based: the drag started on level 5, page 4, and ends on page 5. The icon never sees the
    // touch end, so no level is chosen.
    EXPECT_EQ(map->levelPager->currentPage(), 5);
    EXPECT_EQ(logged("Widget::TouchEventType::ENDED"), 0);
}

TEST_F(LevelScreenTest, HomeAndTheBackKeyReturnToTheHomeScreenByRouteOne) {
    openMap();
    step(70);
    audio->clear();
    tap(map->homeButton->toWorldSpace(
        {map->homeButton->contentSize().width / 2, map->homeButton->contentSize().height / 2}));
    EXPECT_EQ(screen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 1);
    // A single tap on Home plays the sound twice, and unlike an icon it sets off no sparkle.
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"tap_sound.mp3", "tap_sound.mp3"}));
    EXPECT_FALSE(map->levelEmitter->isActive());

    step(200);
    ASSERT_EQ(screen(), "Main_Scrren");
    // A second map, so the back key is tried on a fresh screen; map now points to this one.
    openMap();
    step();
    eng->input().queueKey(engine::kKeyBack);
    step();
    EXPECT_EQ(screen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 1);
    // The back key leaves the same value as the Home button's tag, not a level number.
    EXPECT_EQ(map->selectedLevel, -1);
    step(151);
    EXPECT_EQ(screen(), "Main_Scrren");
    // Route 1 is not the launch: no banner or app-open requests again.
    EXPECT_EQ(host->count("showAppOpenAd"), 0);
    // Counted over the whole test. The map replaced the launch's loading screen before it reached
    // the home screen, so the app-open request was never made and the banner was asked for once.
    EXPECT_EQ(host->count("ShowAdmobBannerAdShow"), 1);
}

}  // namespace
