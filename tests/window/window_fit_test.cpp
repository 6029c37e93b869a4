// The window's default size and the frame pacer (no display needed).
#include <gtest/gtest.h>

#include "desktop/options.h"
#include "desktop/window_fit.h"
#include "desktop/window_pacer.h"

namespace {

using engine::Size;
using namespace std::chrono_literals;

struct FitCase {
    Size usable, want;
};

class DefaultWindow : public ::testing::TestWithParam<FitCase> {};

TEST_P(DefaultWindow, KeepsTheDesignShape) {
    Size s = host::defaultWindowSize(GetParam().usable);
    EXPECT_EQ(s, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Displays, DefaultWindow,
                         ::testing::Values(FitCase{{1920, 1050}, {532, 945}},  // a full-HD desktop
                                           FitCase{{3840, 2100}, {640, 1136}}, // room to spare: design size
                                           FitCase{{800, 600}, {304, 540}},
                                           FitCase{{500, 2000}, {450, 799}},   // narrow and tall
                                           FitCase{{0, 0}, {640, 1136}}));     // display unknown

// A script plays on the design shape exactly: whole eighths of 640 x 1136.
TEST(ScriptWindow, IsTheDesignShapeExactly) {
    const FitCase cases[] = {
        {{1920, 1050}, {480, 852}},   // a full-HD desktop: six eighths
        {{1920, 1104}, {480, 852}},   // seven eighths (994 high) need 90 % of 1105
        {{1920, 1105}, {560, 994}},
        {{622, 2000}, {480, 852}},    // and seven eighths 560 wide need 90 % of 622.3
        {{623, 2000}, {560, 994}},
        {{3840, 2100}, {640, 1136}},  // never larger than the design size
        {{800, 600}, {240, 426}},
        {{100, 100}, {80, 142}},      // at least one eighth
        {{0, 0}, {640, 1136}},        // display unknown
    };
    for (const FitCase& c : cases) EXPECT_EQ(host::designShapeWindowSize(c.usable), c.want) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(host::windowSizeFor(false, {640, 1136}, {1920, 1050}, true), Size(480, 852));
    EXPECT_EQ(host::windowSizeFor(true, {320, 568}, {1920, 1050}, true), Size(320, 568));
}

// An explicit --window is the size, even the design size on a small display.
TEST(WindowSize, TheGivenSizeIsTheSizeAndOnlyNoneFitsTheDisplay) {
    const Size fullHd{1920, 1050};
    EXPECT_EQ(host::windowSizeFor(true, {640, 1136}, fullHd), Size(640, 1136));
    EXPECT_EQ(host::windowSizeFor(true, {1080, 2340}, fullHd), Size(1080, 2340));
    EXPECT_EQ(host::windowSizeFor(false, {640, 1136}, fullHd), Size(532, 945));
    auto parsed = host::parseOptions({"--window", "640x1136"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.windowGiven);
    EXPECT_FALSE(host::parseOptions({}).options.windowGiven);
}

TEST(WindowToDrawable, ScalesOnHighDpi) {
    engine::Vec2 p = host::windowToDrawable({100, 50}, {320, 568}, {640, 1136});
    EXPECT_EQ(p, engine::Vec2(200, 100));
    EXPECT_EQ(host::windowToDrawable({7, 9}, {0, 0}, {640, 1136}), engine::Vec2(7, 9));
}

TEST(FramePacer, HoldsTheRhythm) {
    host::FramePacer pacer(10ms);
    auto t = host::FramePacer::Clock::time_point{} + 1s;
    EXPECT_EQ(pacer.waitBeforeFrame(t), 0ns);             // first frame at once
    EXPECT_EQ(pacer.waitBeforeFrame(t + 4ms), 6ms);       // early: wait for its due time
    EXPECT_EQ(pacer.waitBeforeFrame(t + 22ms), 0ns);      // 2 ms late: no wait, rhythm kept
    EXPECT_EQ(pacer.waitBeforeFrame(t + 25ms), 5ms);      // due at 30
    EXPECT_EQ(pacer.waitBeforeFrame(t + 100ms), 0ns);     // far behind: start afresh...
    EXPECT_EQ(pacer.waitBeforeFrame(t + 101ms), 9ms);     // ...due 10 ms after it
    pacer.resync(t + 200ms);
    EXPECT_EQ(pacer.waitBeforeFrame(t + 205ms), 5ms);
}

}  // namespace
