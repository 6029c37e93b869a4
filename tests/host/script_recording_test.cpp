// A run's inputs written back out as a script, and scripts played frame by
// frame the way the window plays them: both send the same touches in the same
// frames as the headless run.
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/script_player.h"
#include "desktop/script_writer.h"
#include "headless_fixture.h"

namespace {

// What was heard, frames counted from `start`.
std::vector<Heard> since(const std::vector<Heard>& heard, size_t from, uint64_t start) {
    // Copies the tail that begins at index from, leaving the original list untouched for later
    // comparisons.
    std::vector<Heard> out(heard.begin() + long(from), heard.end());
    // Frames are unsigned, so start must not be later than the first event copied or the
    // difference wraps round.
    for (auto& h : out) h.frame -= start;
    return out;
}

void expectSame(const std::vector<Heard>& a, const std::vector<Heard>& b) {
    // A differing length ends the helper here, before the loop could index past the end of b. It
    // does not end the calling test.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].phase, b[i].phase) << i;
        EXPECT_EQ(a[i].frame, b[i].frame) << i;
        EXPECT_EQ(a[i].at, b[i].at) << i;
    }
}

// The parse error is not checked here. A script with a bad line yields no commands, so the
// callers' counts of events or frames fail instead.
host::Script parsed(const std::string& text) {
    std::istringstream in(text);
    return host::parseScript(in, "test");
}

// Covers the cases that are hard to write back: coordinates with no exact float, an exponent, a
// host event, an up far from its down, and a last wait that is followed by no input. The 0.02 s at
// the end is 1.2 frames and so takes 2.
const char* const kPlayed =
    "wait 0.1\n"
    "tap 100.125 200.3\n"
    "drag 0 0 60.7 -120 0.05\n"
    "wait 1\n"
    "host volume-off\n"
    "down 1e-3 3\n"
    "up 640 1136\n"
    "key back\n"
    "wait 0.02\n";

TEST(WaitLine, TurnsBackIntoItsFrames) {
    // Each count has to survive being written as seconds, parsed, and turned into frames again,
    // since one frame gained or lost would shift the inputs after it.
    for (int64_t frames = 0; frames <= 20000; ++frames) {
        host::ScriptLine l = host::parseScriptLine(host::waitLine(frames), 1);
        ASSERT_EQ(l.error, "") << frames;
        ASSERT_EQ(host::framesFor(l.command.seconds), frames) << host::waitLine(frames);
    }
    EXPECT_EQ(host::waitLine(30), "wait 0.5");
    // The seconds are cut, not rounded. 0.0166 s is 0.996 of a frame and goes up to 1, while
    // 0.0167 s would be 1.002 frames and spill into a second one.
    EXPECT_EQ(host::waitLine(1), "wait 0.0166");
    // 216000 frames are 3600 s, the longest wait a script line accepts.
    EXPECT_EQ(host::waitLine(216000), "wait 3600");
}

TEST_F(HeadlessRunTest, AWrittenScriptSendsTheSameInputsInTheSameFrames) {
    std::vector<host::SentInput> sent;
    // The hook gathers inputs as the session sends them; these are what the writer works from, not
    // the script lines.
    run->session().onSent = [&](const host::SentInput& s) { sent.push_back(s); };
    showListeningScreen();
    const uint64_t start = run->engine().frame();
    // The loop binds to a member of the temporary script, which keeps the script alive until the
    // loop ends.
    for (auto& c : parsed(kPlayed).commands) ASSERT_TRUE(run->run(c, lastError)) << lastError;
    const uint64_t end = run->engine().frame();
    const std::vector<Heard> first = since(heard, 0, start);
    // The tap gives 2 events, the drag 5 (down, 3 moves, up), the down and up 2, and the key 1.
    // The host event is not heard by the screen, so it is looked for in the written text.
    ASSERT_EQ(first.size(), 10u);

    std::string error;
    // The end frame is passed as well, so that frames after the last input can be written as a
    // closing wait.
    const std::string written = host::writeScript(sent, start, end, error);
    ASSERT_EQ(error, "");
    EXPECT_NE(written.find("host volume-off\n"), std::string::npos) << written;
    // 60.7 has no exact float. Nine significant digits are enough to read the same float back,
    // which the exact comparison of positions needs.
    EXPECT_NE(written.find("move 60.7000008 -120\n"), std::string::npos) << written;

    // Played again later in the same run: the same inputs, frame for frame, and the same length.
    const size_t before = heard.size();
    const uint64_t again = run->engine().frame();
    for (auto& c : parsed(written).commands) ASSERT_TRUE(run->run(c, lastError)) << lastError;
    expectSame(since(heard, before, again), first);
    EXPECT_EQ(run->engine().frame() - again, end - start);
}

TEST_F(HeadlessRunTest, InputsALineCannotSendAreNamed) {
    struct Case {
        const char* sends;
        const char* error;
    };
    const Case cases[] = {
        {"drag 0 0 60 120 0.05 6", "a second input in one frame"},  // more moves than frames
        {"drag 0 0 60 120 0.05 3", ""},                             // one a frame
    };
    for (const Case& c : cases) {
        std::vector<host::SentInput> sent;
        // Set again for each case because the hook refers to that case's own list.
        run->session().onSent = [&](const host::SentInput& s) { sent.push_back(s); };
        const uint64_t start = run->engine().frame();
        ASSERT_TRUE(line(c.sends)) << lastError;
        std::string error;
        host::writeScript(sent, start, run->engine().frame(), error);
        // Searching for an empty text succeeds at once, so the next check is the one that proves
        // the second case has no error.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.sends << ": " << error;
        EXPECT_EQ(error.empty(), std::string(c.error).empty()) << c.sends << ": " << error;
    }
    std::string error;
    // Inputs built by hand reach cases a script line cannot produce: a cancelled touch, and below
    // it an input in frame 5 of a run that ends at frame 5.
    host::writeScript({{host::SentInput::Kind::Touch, 5, engine::TouchPhase::Cancelled, {}, 0, {}}}, 0, 10, error);
    EXPECT_NE(error.find("cancelled"), std::string::npos) << error;
    host::writeScript({{host::SentInput::Kind::Touch, 5, engine::TouchPhase::Began, {}, 0, {}}}, 0, 5, error);
    EXPECT_NE(error.find("ends before"), std::string::npos) << error;
}

TEST_F(HeadlessRunTest, AScriptPlayedFrameByFrameSendsWhatTheHeadlessRunSends) {
    showListeningScreen();
    // The added drags cover fewer moves than frames, two moves in one frame, and a drag that takes
    // no time.
    const std::string script = std::string(kPlayed) + "drag 0 0 60 120 0.1 2\ndrag 5 5 9 9 0.05 6\ndrag 1 1 2 2 0\n";
    uint64_t start = run->engine().frame();
    for (auto& c : parsed(script).commands) ASSERT_TRUE(run->run(c, lastError)) << lastError;
    const uint64_t frames = run->engine().frame() - start;
    const std::vector<Heard> whole = since(heard, 0, start);

    const size_t before = heard.size();
    start = run->engine().frame();
    host::ScriptPlayer player(run->session(), parsed(script).commands, "test");
    std::string error;
    uint64_t stepped = 0;
    // The order matters: beforeFrame sends what is due, then the session steps the frame that
    // delivers it. It returns false when the script is done, and no further frame is stepped.
    while (player.beforeFrame(error)) {
        run->session().stepFrame();
        ++stepped;
    }
    EXPECT_EQ(error, "");
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(stepped, frames);
    expectSame(since(heard, before, start), whole);
}

TEST_F(HeadlessRunTest, AFailingCommandStopsTheFrameByFramePlayerNamingItsLine) {
    // The wait of 0.05 s gives 3 frames, the screenshot fails on the null renderer, and the wait
    // after it is not played.
    host::ScriptPlayer player(run->session(), parsed("wait 0.05\nscreenshot " + (dir / "shot.png") + "\nwait 1\n").commands,
                              "demo.txt");
    std::string error;
    int frames = 0;
    while (player.beforeFrame(error)) ++frames;
    EXPECT_EQ(frames, 3);
    EXPECT_NE(error.find("demo.txt:2: "), std::string::npos) << error;
    // A failed script also counts as finished, so a caller looks at the error text to tell the two
    // endings apart.
    EXPECT_TRUE(player.finished());
}

}  // namespace
