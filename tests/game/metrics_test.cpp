// Screen metrics computed at launch over the window shapes the game meets.
#include "game_fixture.h"

namespace {

using engine::FitPolicy;
using engine::Size;

// A window and the globals launch must derive from it. Windows no wider in proportion than
// 640:1136 keep the width fixed, the others the height; the free side of the view then grows to
// match the window.
struct Shape {
    const char* name;
    Size window;
    Size view;  // expected ViewResolutionSize
    Size design;  // expected screenSize
    float layerX, layerY;
    FitPolicy policy;
    bool pad, iphoneX;
    float background;
    float longX, longY;
};

// The table's values are rounded to four decimals, so exact comparison would fail.
constexpr float kEps = 1e-3f;

// For 1080x2340 the view height is 640 * 2340 / 1080 = 1386.67 and the layer moves up by half the
// excess over 1136, 125.33. In landscape and square windows the design is turned to 1136x640, but
// the side margin is still measured from 640: (2019.56 - 640) / 2 = 689.78. The background scale
// is the larger of view width / 640 and view height / 1136, so the picture covers the view.
const Shape kShapes[] = {
    {"exact640x1136", {640, 1136}, {640, 1136}, {640, 1136}, 0, 0, FitPolicy::FixedWidth, false, true, 1, 0, 0},
    {"exact1280x2272", {1280, 2272}, {640, 1136}, {640, 1136}, 0, 0, FitPolicy::FixedWidth, false, true, 1, 0, 0},
    {"phone9x16", {1080, 1920}, {640, 1137.7778f}, {640, 1136}, 0, 0.8889f, FitPolicy::FixedWidth, false, true,
     1137.7778f / 1136, 0, 0},
    {"phone9x19_5", {1080, 2340}, {640, 1386.6667f}, {640, 1136}, 0, 125.3333f, FitPolicy::FixedWidth, false, true,
     1386.6667f / 1136, 0, 50},
    {"tablet3x4", {1536, 2048}, {852, 1136}, {640, 1136}, 106, 0, FitPolicy::FixedHeight, true, false, 852.0f / 640,
     0, 0},
    {"landscape16x9", {1920, 1080}, {2019.5555f, 1136}, {1136, 640}, 689.7778f, 0, FitPolicy::FixedHeight, false,
     true, 2019.5555f / 640, 35, 0},
    {"square", {1000, 1000}, {1136, 1136}, {1136, 640}, 248, 0, FitPolicy::FixedHeight, false, true, 1136.0f / 640, 35,
     0},
};

class MetricsTest : public game_testing::GameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(MetricsTest, LaunchComputesTheGlobalsAndTheFit) {
    const Shape& s = GetParam();
    launch(s.window);

    EXPECT_EQ(CurscreenSize, s.window);
    EXPECT_EQ(deviceResolutionSize, s.window);
    // This and the design scales further down do not depend on the window, so one value serves
    // every row.
    EXPECT_FLOAT_EQ(designResolutionScale, 640.0f / 1136.0f);
    EXPECT_FLOAT_EQ(deviceResolutionScale, s.window.width / s.window.height);
    EXPECT_EQ(screenSize, s.design);
    EXPECT_NEAR(ViewResolutionSize.width, s.view.width, kEps);
    EXPECT_NEAR(ViewResolutionSize.height, s.view.height, kEps);
    EXPECT_NEAR(GameLayerPositionX, s.layerX, kEps);
    EXPECT_NEAR(GameLayerPositionY, s.layerY, kEps);
    EXPECT_EQ(isPad, s.pad);
    EXPECT_EQ(isiPhoneX, s.iphoneX);
    EXPECT_NEAR(BackgroundScale, s.background, kEps);
    EXPECT_EQ(LongdeviceScaleXDiff, s.longX);
    EXPECT_EQ(LongdeviceScaleYDiff, s.longY);
    EXPECT_EQ(buttonTopDistance, -30);
    EXPECT_EQ(designScaleX(), 1.0f);
    EXPECT_EQ(designScaleY(), 1.0f);

    engine::View& view = eng->view();
    // The engine's design size stays upright even where screenSize is turned to 1136x640.
    EXPECT_EQ(view.designSize(), Size(640, 1136));
    EXPECT_EQ(view.policy(), s.policy);
    // The engine's own visible area agrees with what the screens lay out on.
    EXPECT_NEAR(view.visibleSize().width, ViewResolutionSize.width, kEps);
    EXPECT_NEAR(view.visibleSize().height, ViewResolutionSize.height, kEps);
    EXPECT_TRUE(view.created());
    EXPECT_EQ(view.name(), "marigoldvowsjournal");
    EXPECT_EQ(view.frameInterval, 1.0f / 60.0f);
    EXPECT_EQ(view.contentScale, 1.0f);
}

// The row's name becomes part of the test name, which may not hold a dot; hence 9x19_5.
INSTANTIATE_TEST_SUITE_P(Windows, MetricsTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The bride dress-up screen's background and Menu button on three portrait windows.
struct Example {
    const char* name;
    Size window;
    engine::Vec2 layer, background, menu;
};

class WorkedExampleTest : public game_testing::GameTest, public ::testing::WithParamInterface<Example> {};

// Checks viewPoint(), which stretches each axis by view size over design size: on the tablet x =
// 55 becomes 55 * 852 / 640 = 73.22 while y is unchanged.
TEST_P(WorkedExampleTest, BackgroundAndMenuFollowTheVisibleArea) {
    const Example& ex = GetParam();
    launch(ex.window);
    engine::Vec2 bg = viewPoint(320, 568);
    // The button offset is added after the mapping, so it stays at -30 on every window instead of
    // being stretched with the view.
    engine::Vec2 menu = viewPoint(55, 1000) + engine::Vec2(0, buttonTopDistance);
    EXPECT_NEAR(GameLayerPositionX, ex.layer.x, kEps);
    EXPECT_NEAR(GameLayerPositionY, ex.layer.y, kEps);
    EXPECT_NEAR(bg.x, ex.background.x, kEps);
    EXPECT_NEAR(bg.y, ex.background.y, kEps);
    EXPECT_NEAR(menu.x, ex.menu.x, kEps);
    EXPECT_NEAR(menu.y, ex.menu.y, kEps);
}

// Long phone: H = 640 * 2340 / 1080; tablet: W = 1136 * 1536 / 2048 = 852.
constexpr float kH = 640.0f * 2340 / 1080;
// On the long phone the menu's y is 1000 * 1386.67 / 1136 - 30, about 1190.66; on the exact window
// it is simply 1000 - 30 = 970.
const Example kExamples[] = {
    {"longPhone", {1080, 2340}, {0, (kH - 1136) / 2}, {320, kH / 2}, {55, 1000 * kH / 1136 - 30}},
    {"tablet", {1536, 2048}, {106, 0}, {426, 568}, {55 * 852.0f / 640, 970}},
    {"exact", {640, 1136}, {0, 0}, {320, 568}, {55, 970}},
};

INSTANTIATE_TEST_SUITE_P(Windows, WorkedExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

class StartUpTest : public game_testing::GameTest {};

TEST_F(StartUpTest, ContextAttributesAskForDepthAndStencilWithoutMultisampling) {
    makeEngine();
    // The attributes are read after the native start but without a launch, so they must not rely
    // on anything launch computes.
    game::nativeStart();
    engine::ContextAttributes a = engine::Application::current()->contextAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_EQ(a.multisamples, 0);
}

}  // namespace
