// What every level screen's frame shows and where: the background, Menu, More,
// the hidden pulsing Next and the banner strip, spread over the visible area
// on the design shape, a long phone and a tablet.
#include <algorithm>

#include "frame_fixture.h"
#include "engine/ui/button.h"
#include "game/kit/LevelFrame.h"
#include "tests/support/players/henna_players.h"

namespace {

using engine::Vec2;

// What one screen's frame must show. Positions are design points that the test stretches itself,
// so a row holds for every window shape. familyA picks the smaller Menu, the lower pulse range and
// a More button out of sight; buttonGlobalZ is shared by Menu, More and Next.
struct Screen {
    int route;
    const char* name;
    bool afterChooser;  // the henna application, opened from its chooser's design 1
    const char* background;
    const char* backgroundOver;  // over the background at the same place, or nullptr
    bool familyA;
    Vec2 menu, more, next;  // design points stretched over the visible area, before the top row's -30
    int menuZ, moreZ, nextZ;  // local z
    float buttonGlobalZ, bannerGlobalZ;
};

// Neither route nor name identifies a row alone: HaldiScreen appears under 9 and 10, and routes 11
// and 12 each stand for both the chooser and the application behind it. The x of 57800 in the
// dress-up rows is intended by the test, which expects their More outside the visible area.
const Screen kScreens[] = {
    {15, "HairSpaScreen", false, "Spa_BG_Main.jpg", "Back_BG.png", false, {55, 980}, {55, 870}, {578, 980}, 100, 100, 100, 12, 0},
    {16, "spa_View", false, "Spa_BG_Main.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 0, 0, 0, 0, 10000},
    {9, "HaldiScreen", false, "HG_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {10, "HaldiScreen", false, "HG_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {11, "HMahendiSelectionScreen", false, "HMS_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {12, "HMahendiSelectionScreen", false, "HMS_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {11, "HMahendiScreen", true, "HDS_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {12, "HMahendiScreen", true, "LMS_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {13, "HDecorationScreen", false, "HDS_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {14, "LDecorationScreen", false, "LMS_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {4, "MakeupScreen", false, "MUS_BG.jpg", nullptr, false, {55, 980}, {55, 870}, {578, 980}, 5, 0, 0, 0, 0},
    {17, "KamerbandhScreen", false, "KS_BG.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 5, 0, 0, 0, 0},
    {5, "DressupScreen", false, "DUS_BG.jpg", nullptr, true, {55, 1000}, {57800, 980}, {578, 1000}, 5, 0, 0, 0, 0},
    {6, "GDressupScreen", false, "DUS_BG.jpg", nullptr, true, {55, 1000}, {57800, 1000}, {578, 1000}, 5, 0, 0, 0, 0},
    {8, "Photo_Shoot", false, "Photo_Shoot_Bg_1.jpg", nullptr, false, {55, 980}, {578, 980}, {578, 870}, 0, 0, 100, 0, 0},
    {7, "WeddingScreen", false, "WS_BG_1.jpg", nullptr, false, {55, 980}, {55, 870}, {578, 980}, 100, 100, 100, 0, 10000},
};

struct Case {
    Screen screen;
    const char* shape;
    engine::Size window;
};

// Pairs each screen with each window, 16 rows by 3 shapes giving 48 cases. A new row in kScreens
// is tried on all three shapes without further changes.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Screen& s : kScreens)
        for (auto [shape, window] : {std::pair{"Design", engine::Size{640, 1136}}, std::pair{"LongPhone", engine::Size{1080, 2340}},
                                     std::pair{"Tablet", engine::Size{1536, 2048}}})
            out.push_back({s, shape, window});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case. It makes a failure name the screen, route and shape in place of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.screen.name << " route " << c.screen.route << " " << c.shape; }

class FrameLayoutTest : public frame_testing::ScreenTest, public ::testing::WithParamInterface<Case> {
protected:
    // A design point stretched over the visible area the view reports.
    Vec2 stretched(Vec2 design) {
        // The size is read from the view on each call, so launch() must have run first. With a
        // visible width of 800, for example, x 320 becomes 800 * 320 / 640 = 400.
        engine::Size v = eng().view().visibleSize();
        return {v.width * design.x / 640, v.height * design.y / 1136};
    }
    // The 30 is taken off after stretching and so stays the same on every shape. A y of 980 gives
    // 950 at height 1136, but at height 1420 it gives 1225 - 30 = 1195, not 950 stretched to
    // 1187.5.
    Vec2 topRow(Vec2 design) { return stretched(design) - Vec2(0, 30); }

    // The screen's own sprite or button showing `picture` (not one inside its play area).
    engine::Node* shown(engine::Node* screen, const std::string& picture) {
        // Looks at direct children in order and returns the first match. A button without a normal
        // picture is skipped, not dereferenced, and no match gives nullptr, which the callers
        // assert on.
        for (auto& c : screen->children()) {
            if (auto* s = dynamic_cast<engine::Sprite*>(c.get()); s && s->pictureFile() == picture) return s;
            auto* b = dynamic_cast<engine::Button*>(c.get());
            if (b && b->normalPicture() && b->normalPicture()->name() == picture) return b;
        }
        return nullptr;
    }
};

void expectScale(const engine::Node* n, float factor, const char* what) {
    EXPECT_FLOAT_EQ(n->scaleX(), factor) << what;
    EXPECT_FLOAT_EQ(n->scaleY(), factor) << what;
}

TEST_P(FrameLayoutTest, BackgroundButtonsAndBannerSpreadOverTheVisibleArea) {
    const Screen& s = GetParam().screen;
    launch(GetParam().window);
    // The application has no route of its own: its rows carry the chooser's route, so the chooser
    // is opened first and a design tapped to get on.
    open(s.route, s.afterChooser ? "HMahendiSelectionScreen" : s.name);
    if (s.afterChooser) {
        game->run(0.6);
        game->tap(henna_play::designThumbnail(*game, 1));
        ASSERT_TRUE(game->runUntilScreen(s.name));
    }
    // Fetched only now, since for the henna application the layer running before the tap was the
    // chooser's.
    auto* f = layer<LevelFrame>();
    ASSERT_NE(f, nullptr);
    // Applies to Menu and to the pulse of Next; More is expected at full size in both families.
    const float family = s.familyA ? 0.85f : 1.0f;

    engine::Node* background = shown(f, s.background);
    ASSERT_NE(background, nullptr) << s.background;
    EXPECT_EQ(background->position(), stretched({320, 568}));
    // The background is centred on the visible area but not enlarged, whatever the window.
    expectScale(background, 1, "background");
    if (s.backgroundOver) {
        engine::Node* over = shown(f, s.backgroundOver);
        ASSERT_NE(over, nullptr) << s.backgroundOver;
        EXPECT_EQ(over->position(), stretched({320, 568}));
        expectScale(over, 1, s.backgroundOver);
    }

    engine::Node* menu = shown(f, "Menu.png");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->position(), topRow(s.menu));
    expectScale(menu, family, "Menu");
    EXPECT_EQ(menu->localZ(), s.menuZ);
    EXPECT_EQ(menu->globalZ(), s.buttonGlobalZ);

    engine::Node* more = shown(f, "mainscreen_More.png");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->position(), topRow(s.more));
    expectScale(more, 1, "More");
    EXPECT_EQ(more->localZ(), s.moreZ);
    EXPECT_EQ(more->globalZ(), s.buttonGlobalZ);
    // The dress-up screens' More lies wholly outside the visible area.
    engine::Size vs = eng().view().visibleSize();
    engine::Rect visible{0, 0, vs.width, vs.height};
    // Checks both ways: family A's More must not touch the visible area, and on the other screens
    // at least part of it must. At x 57800 of 640 the button sits about 90 screen widths to the
    // right, on any shape.
    EXPECT_EQ(visible.intersects(more->worldBoundingBox()), !s.familyA);

    engine::Node* next = shown(f, "Next.png");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->position(), topRow(s.next));
    // The scale of Next is left out here because its pulse is already changing it; the sampling at
    // the end covers it.
    EXPECT_FALSE(next->visible());
    EXPECT_EQ(next->localZ(), s.nextZ);
    EXPECT_EQ(next->globalZ(), s.buttonGlobalZ);

    engine::Node* banner = shown(f, "Ad_Size.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->localZ(), 10000);
    EXPECT_EQ(banner->globalZ(), s.bannerGlobalZ);
    // Uses stretched() and not topRow(), as the banner strip does not take the top row's shift of
    // 30.
    EXPECT_EQ(banner->position(), stretched({320, 1091}));
    EXPECT_FLOAT_EQ(banner->scaleX(), 1);
    // Only the height is enlarged, so expectScale(), which wants one factor for both axes, does
    // not fit.
    EXPECT_FLOAT_EQ(banner->scaleY(), 1.1f);
    // Nothing of the screen lies above the banner.
    for (auto& c : f->children()) EXPECT_LE(c->localZ(), 10000);

    // Next's idle pulse: family A between 0.75 and 0.85, family B between 0.9
    // and 1.0, 0.4 s each way.
    float lo = 10, hi = 0;
    // 120 frames are 2 s at 60 frames a second, or two and a half pulses of 0.8 s, so both ends
    // are passed whatever the phase at the start. The starting values 10 and 0 lie outside the
    // range, so the first sample replaces both.
    for (int i = 0; i < 120; ++i) {
        game->frames(1);
        lo = std::min(lo, next->scaleX());
        hi = std::max(hi, next->scaleX());
    }
    // The tolerance is narrow enough that a frame has to land on each end of the pulse; 0.4 s is
    // 24 whole frames. Next is still hidden, so this also shows that the pulse runs unseen.
    EXPECT_NEAR(lo, s.familyA ? 0.75f : 0.9f, 1e-4);
    EXPECT_NEAR(hi, s.familyA ? 0.85f : 1.0f, 1e-4);
}

// The route is part of the name because screen names repeat: HaldiScreen_9_Tablet and
// HaldiScreen_10_Tablet would otherwise clash.
INSTANTIATE_TEST_SUITE_P(Screens, FrameLayoutTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.screen.name) + "_" + std::to_string(info.param.screen.route) + "_" +
           info.param.shape;
});

}  // namespace
