// Where the frame puts Menu, More, Next, the background and the banner on each
// level screen, in the two families, on a phone and a tablet.
#include <algorithm>

#include "frame_fixture.h"
#include "game/app/GameApp.h"
#include "game/kit/LevelFrame.h"

namespace {

using engine::Vec2;

struct Screen {
    int route;
    const char* name;
    const char* background;
    bool familyA;
    Vec2 menu, more, next;  // design points handed to viewPoint, before buttonTopDistance
};

const Screen kScreens[] = {
    {4, "MakeupScreen", "MUS_BG.jpg", false, {55, 980}, {55, 870}, {578, 980}},
    {5, "DressupScreen", "DUS_BG.jpg", true, {55, 1000}, {57800, 980}, {578, 1000}},
    {6, "GDressupScreen", "DUS_BG.jpg", true, {55, 1000}, {57800, 1000}, {578, 1000}},
    {13, "HDecorationScreen", "HDS_BG.jpg", false, {55, 980}, {578, 980}, {578, 870}},
    {14, "LDecorationScreen", "LMS_BG.jpg", false, {55, 980}, {578, 980}, {578, 870}},
    {17, "KamerbandhScreen", "KS_BG.jpg", false, {55, 980}, {578, 980}, {578, 870}},
};

struct Case {
    Screen screen;
    engine::Size window;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Screen& s : kScreens)
        for (engine::Size w : {engine::Size{640, 1136}, engine::Size{1536, 2048}}) out.push_back({s, w});
    return out;
}

Vec2 topRow(Vec2 design) { return viewPoint(design.x, design.y) + Vec2(0, buttonTopDistance); }

void expectScale(const engine::Node* n, float factor, const char* what) {
    EXPECT_FLOAT_EQ(n->scaleX(), factor * designScaleX()) << what;
    EXPECT_FLOAT_EQ(n->scaleY(), factor * designScaleY()) << what;
}

class FrameLayoutTest : public frame_testing::ScreenTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FrameLayoutTest, ButtonsBackgroundAndBannerFollowTheScreensRow) {
    const Screen& s = GetParam().screen;
    launch(GetParam().window);
    open(s.route, s.name);
    auto* f = layer<LevelFrame>();
    ASSERT_NE(f, nullptr);
    const float family = s.familyA ? 0.85f : 1.0f;

    EXPECT_EQ(f->backgroundSprite->pictureFile(), s.background);
    EXPECT_EQ(f->backgroundSprite->position(), viewPoint(320, 568));
    expectScale(f->backgroundSprite, 1, "background");

    EXPECT_EQ(f->menuButton->position(), topRow(s.menu));
    expectScale(f->menuButton, family, "Menu");
    EXPECT_EQ(f->menuButton->localZ(), 5);
    EXPECT_EQ(f->menuButton->tag(), -1);

    EXPECT_EQ(f->moreButton->position(), topRow(s.more));
    expectScale(f->moreButton, 1, "More");
    EXPECT_TRUE(f->moreButton->visible());
    // The dress-up screens' More lies wholly outside the visible area.
    engine::Size vs = eng().view().visibleSize();
    engine::Rect visible{0, 0, vs.width, vs.height};
    EXPECT_EQ(visible.intersects(f->moreButton->worldBoundingBox()), !s.familyA);

    EXPECT_EQ(f->nextButton->position(), topRow(s.next));
    EXPECT_FALSE(f->nextButton->visible());
    EXPECT_TRUE(f->nextButton->isRunningActions());

    EXPECT_EQ(f->bannerSprite->pictureFile(), "Ad_Size.png");
    EXPECT_EQ(f->bannerSprite->localZ(), 10000);
    EXPECT_EQ(f->bannerSprite->position(), viewPoint(320, 1091));
    EXPECT_FLOAT_EQ(f->bannerSprite->scaleX(), designScaleX());
    EXPECT_FLOAT_EQ(f->bannerSprite->scaleY(), 1.1f * designScaleY());
    // Nothing of the screen lies above the banner.
    for (auto& c : f->children()) EXPECT_LE(c->localZ(), 10000);

    // Next's idle pulse: family A between 0.75 and 0.85 of the design scale,
    // family B between the absolute scales 0.9 and 1.0, 0.4 s each way.
    float lo = 10, hi = 0;
    for (int i = 0; i < 120; ++i) {
        game->frames(1);
        lo = std::min(lo, f->nextButton->scaleX());
        hi = std::max(hi, f->nextButton->scaleX());
    }
    EXPECT_NEAR(lo, s.familyA ? 0.75f * designScaleX() : 0.9f, 1e-4);
    EXPECT_NEAR(hi, s.familyA ? 0.85f * designScaleX() : 1.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameLayoutTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.screen.name) + "_" + std::to_string(int(info.param.window.width));
});

// The rows of the screens still to come, built into a bare frame the way those
// screens will build theirs.
struct Row {
    const char* screen;
    const char* background;
    const char* over;  // nullptr: none
    Vec2 more, next;
    int buttonZ;       // of More and Next (Menu: 5 unless the row names one)
    float buttonGlobalZ, bannerGlobalZ;
};

const Row kRows[] = {
    {"HairSpaScreen", "Spa_BG_Main.jpg", "Back_BG.png", {55, 870}, {578, 980}, 100, 12, 0},
    {"spa_View", "Spa_BG_Main.jpg", nullptr, {578, 980}, {578, 870}, 0, 0, 10000},
    {"HaldiScreen", "HG_BG.jpg", nullptr, {578, 980}, {578, 870}, 0, 0, 0},
    {"HMahendiSelectionScreen", "HMS_BG.jpg", nullptr, {578, 980}, {578, 870}, 0, 0, 0},
    {"HMahendiScreen", "HDS_BG.jpg", nullptr, {578, 980}, {578, 870}, 0, 0, 0},
    {"Photo_Shoot", "Photo_Shoot_Bg_1.jpg", nullptr, {578, 980}, {578, 870}, 0, 0, 0},
    {"WeddingScreen", "WS_BG_1.jpg", "WS_BG_2.png", {55, 870}, {578, 980}, 100, 0, 10000},
};

class BareFrame : public LevelFrame {
public:
    explicit BareFrame(const char* screen) : LevelFrame(frameLayoutFor(screen)) {}
};

class FrameRowTest : public frame_testing::ScreenTest, public ::testing::WithParamInterface<Row> {};

TEST_P(FrameRowTest, ABareFrameOfTheRowPlacesItsButtons) {
    const Row& r = GetParam();
    launch();
    BareFrame* f = nullptr;
    later([&] {
        auto scene = engine::make<engine::Scene>();
        f = scene->addChild(engine::make<BareFrame>(r.screen));
        f->initFrame();
        f->addFrameButtons();
        eng().scenes().replace(scene);
    });
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), r.screen);
    EXPECT_EQ(f->backgroundSprite->pictureFile(), r.background);
    if (r.over) {
        ASSERT_NE(f->backgroundOverSprite, nullptr);
        EXPECT_EQ(f->backgroundOverSprite->pictureFile(), r.over);
    } else {
        EXPECT_EQ(f->backgroundOverSprite, nullptr);
    }
    EXPECT_EQ(f->menuButton->position(), topRow({55, 980}));
    EXPECT_EQ(f->moreButton->position(), topRow(r.more));
    EXPECT_EQ(f->nextButton->position(), topRow(r.next));
    EXPECT_EQ(f->menuButton->localZ(), r.buttonZ ? r.buttonZ : 5);
    EXPECT_EQ(f->moreButton->localZ(), r.buttonZ);
    EXPECT_EQ(f->nextButton->localZ(), r.buttonZ);
    for (engine::Node* b : {static_cast<engine::Node*>(f->menuButton), static_cast<engine::Node*>(f->moreButton),
                            static_cast<engine::Node*>(f->nextButton)})
        EXPECT_EQ(b->globalZ(), r.buttonGlobalZ);
    EXPECT_EQ(f->bannerSprite->globalZ(), r.bannerGlobalZ);
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
