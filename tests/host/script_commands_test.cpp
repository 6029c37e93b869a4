/*
 * Runs single script lines against a live headless run and checks what reaches the game and in
 * which frame. The fixture's line helper executes one command and leaves any message in lastError.
 * For input tests, showListeningScreen puts up a screen that records each event in heard with its
 * phase, place and frame. Timing is compared as differences between frames, so the tests do not
 * depend on how many frames ran earlier.
 */
#include <gtest/gtest.h>

#include "headless_fixture.h"

TEST_F(HeadlessRunTest, WaitStepsWholeFramesAtTheFixedStep) {
    uint64_t before = run->engine().frame();
    ASSERT_TRUE(line("wait 0.5"));
    EXPECT_EQ(run->engine().frame() - before, 30u);
    // At 60 frames a second 0.01 s is 0.6 of a frame, which is rounded up to 1.
    ASSERT_TRUE(line("wait 0.01"));  // a part of a frame still needs one
    EXPECT_EQ(run->engine().frame() - before, 31u);
    ASSERT_TRUE(line("wait 0"));
    EXPECT_EQ(run->engine().frame() - before, 31u);
}

TEST_F(HeadlessRunTest, TapDeliversDownThenUpInSuccessiveFrames) {
    showListeningScreen();
    ASSERT_TRUE(line("tap 100 200"));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].phase, "began");
    EXPECT_EQ(heard[1].phase, "ended");
    EXPECT_EQ(heard[1].frame, heard[0].frame + 1);
    EXPECT_EQ(heard[0].at, engine::Vec2(100, 200));
}

TEST_F(HeadlessRunTest, DragSpacesItsMovesOverItsTime) {
    struct Case {
        const char* text;
        std::vector<uint64_t> moveFrames;  // after the down
    };
    // Frames come from the time and moves are spread over them: 0.1 s is 6 frames, so 2 moves fall
    // on frames 3 and 6. With 6 moves in 3 frames, two share each frame. A drag of no time still
    // makes one move, in the frame after the down.
    const Case cases[] = {
        {"drag 0 0 60 120 0.05", {1, 2, 3}},  // one move a frame
        {"drag 0 0 60 120 0.1 2", {3, 6}},    // evenly over 6 frames
        {"drag 0 0 60 120 0.05 6", {1, 1, 2, 2, 3, 3}},  // more moves than frames
        {"drag 0 0 60 120 0", {1}},
    };
    showListeningScreen();
    for (const auto& c : cases) {
        heard.clear();
        ASSERT_TRUE(line(c.text)) << lastError;
        // The two extra events are the down and the up.
        ASSERT_EQ(heard.size(), c.moveFrames.size() + 2) << c.text;
        EXPECT_EQ(heard.front().phase, "began");
        EXPECT_EQ(heard.front().at, engine::Vec2(0, 0));
        for (size_t i = 0; i < c.moveFrames.size(); ++i) {
            EXPECT_EQ(heard[i + 1].phase, "moved") << c.text;
            EXPECT_EQ(heard[i + 1].frame - heard[0].frame, c.moveFrames[i]) << c.text << " move " << i;
        }
        // The last move lands exactly on the end point, and the up follows one frame later in the
        // same place.
        EXPECT_EQ(heard[c.moveFrames.size()].at, engine::Vec2(60, 120)) << c.text;
        EXPECT_EQ(heard.back().phase, "ended");
        EXPECT_EQ(heard.back().frame, heard[c.moveFrames.size()].frame + 1) << c.text;
        EXPECT_EQ(heard.back().at, engine::Vec2(60, 120));
    }
}

TEST_F(HeadlessRunTest, DragMovesAreEvenlySpacedInPlace) {
    showListeningScreen();
    ASSERT_TRUE(line("drag 0 0 100 -50 1 4"));
    ASSERT_EQ(heard.size(), 6u);
    // Four moves cover (100, -50), so each adds (25, -12.5).
    EXPECT_EQ(heard[1].at, engine::Vec2(25, -12.5f));
    EXPECT_EQ(heard[2].at, engine::Vec2(50, -25));
    EXPECT_EQ(heard[4].at, engine::Vec2(100, -50));
}

TEST_F(HeadlessRunTest, BackKeyReachesTheScreen) {
    showListeningScreen();
    ASSERT_TRUE(line("key back"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].phase, "key6");
}

TEST_F(HeadlessRunTest, ClockStartsAtTheOptionAndFollowsGameTimeAndScript) {
    auto& system = run->engine().system();
    int64_t start = system.now();
    // Some game time may have passed already, so the start is checked as a lower bound.
    EXPECT_GE(start, 1'700'000'000);
    ASSERT_TRUE(line("wait 2"));
    // Game time is cut to whole seconds before it is added to the starting clock.
    EXPECT_EQ(system.now(), 1'700'000'000 + int64_t(run->engine().time()));
    ASSERT_TRUE(line("clock +3600"));
    EXPECT_EQ(system.now(), 1'700'000'000 + int64_t(run->engine().time()) + 3600);
}

TEST_F(HeadlessRunTest, ScreenshotWithTheNullRendererNamesTheLine) {
    EXPECT_FALSE(line("screenshot " + (dir / "shot.png")));
    // The message carries the number of the script line, which is 9 for lines sent through the
    // helper.
    EXPECT_NE(lastError.find("line 9"), std::string::npos) << lastError;
    EXPECT_NE(lastError.find("null"), std::string::npos) << lastError;
}

TEST_F(HeadlessRunTest, MistypedLineIsAnErrorNamingIt) {
    EXPECT_FALSE(line("tap 1"));
    EXPECT_NE(lastError.find("line 9"), std::string::npos) << lastError;
}
