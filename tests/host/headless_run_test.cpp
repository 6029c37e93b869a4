/*
 * Tests the headless host, which plays the game without a window at a fixed 60 frames a second.
 * The fixture starts a run in a temporary directory, and its tests feed it single script lines,
 * then look at the engine, at the event log or at a scene dump. Tests of input first swap the
 * game's scene for a listening screen that notes the frame and place of whatever reaches it. The
 * last group hands whole scripts to runHeadless and checks its exit code, its messages and the
 * files it leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "desktop/headless_run.h"
#include "engine/scene/sprite.h"
#include "temp_dir.h"

using nlohmann::json;

namespace {

// Reads a log that holds one JSON value a line. A malformed line makes the parser throw and so
// fails the test, while a file that can't be opened gives an empty list.
std::vector<json> readEvents(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) out.push_back(json::parse(line));
    return out;
}

// What a screen's all-at-once listener hears, frame by frame.
struct Heard {
    // "began", "moved" or "ended" for a touch, and "key" followed by the code for a released key.
    std::string phase;
    // The engine's frame number at delivery, so differences between entries give the timing in
    // frames.
    uint64_t frame;
    engine::Vec2 at;
};

// Shared ground for the single-line tests: a run that has already started, whose data and log lie
// in a directory of its own.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.dataDir = dir / "data";
        options.events = dir / "events.jsonl";
        // With a set clock and seed, the time and the random numbers don't depend on when or where
        // the test runs.
        options.clock = 1'700'000'000;
        options.seed = 7;
        run = std::make_unique<host::HeadlessRun>(options);
        std::string error;
        // A fatal failure in SetUp makes the framework skip the test's body, so no test goes on
        // with a run that did not start.
        ASSERT_TRUE(run->start(error)) << error;
    }

    // Replaces the game's scene with a screen that records its touches and keys.
    void showListeningScreen() {
        auto scene = engine::make<engine::Scene>();
        auto* layer = scene->addChild(engine::make<engine::Layer>());
        layer->setName("ListeningScreen");
        auto* touches = layer->addListener(engine::make<engine::TouchesListener>());
        // Makes a listener that files its touches under the given phase. The phase is copied into
        // the inner function because that one outlives this call; the pointer stays good as the
        // callers pass string literals.
        auto note = [this](const char* phase) {
            return [this, phase](const std::vector<engine::Touch>& ts) {
                for (auto& t : ts) heard.push_back({phase, run->engine().frame(), t.location});
            };
        };
        touches->onBegan = note("began");
        touches->onMoved = note("moved");
        touches->onEnded = note("ended");
        auto* keys = layer->addListener(engine::make<engine::KeyListener>());
        keys->onReleased = [this](int code) { heard.push_back({"key" + std::to_string(code), run->engine().frame(), {}}); };
        // One frame is stepped after the swap so that the screen is in place before a test sends
        // it input.
        run->engine().scenes().replace(scene);
        run->stepFrames(1);
    }

    bool line(const std::string& text) {
        lastError.clear();
        return run->runScriptLine(text, lastError, 9);
    }

    // Declared before the run and therefore destroyed after it, so the directory object outlives
    // the run that writes there.
    TempDir dir;
    host::Options options;
    std::unique_ptr<host::HeadlessRun> run;
    std::vector<Heard> heard;
    std::string lastError;
};

}  // namespace

// The number of frames is rounded up: 0.5 s is 30 frames, 0.01 s is 0.6 of a frame and takes one,
// and 0 s takes none.
TEST_F(HeadlessRunTest, WaitStepsWholeFramesAtTheFixedStep) {
    uint64_t before = run->engine().frame();
    ASSERT_TRUE(line("wait 0.5"));
    EXPECT_EQ(run->engine().frame() - before, 30u);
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
    // Were both sent in one frame, the game would never have a frame with the finger down.
    EXPECT_EQ(heard[1].frame, heard[0].frame + 1);
    EXPECT_EQ(heard[0].at, engine::Vec2(100, 200));
}

// Without a count the drag makes one move a frame; with one, the moves are spread over the frames
// that the time allows. The expected frames are counted from the one in which the finger went
// down.
TEST_F(HeadlessRunTest, DragSpacesItsMovesOverItsTime) {
    struct Case {
        const char* text;
        std::vector<uint64_t> moveFrames;  // after the down
    };
    // At 60 frames a second 0.05 s is 3 frames and 0.1 s is 6. Two moves over 6 frames fall on
    // frames 3 and 6, and six moves over 3 frames go out in pairs. A drag of no duration still
    // makes one move, a frame after the down.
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
        // The two extra entries are the down and the up around the moves.
        ASSERT_EQ(heard.size(), c.moveFrames.size() + 2) << c.text;
        EXPECT_EQ(heard.front().phase, "began");
        EXPECT_EQ(heard.front().at, engine::Vec2(0, 0));
        for (size_t i = 0; i < c.moveFrames.size(); ++i) {
            EXPECT_EQ(heard[i + 1].phase, "moved") << c.text;
            EXPECT_EQ(heard[i + 1].frame - heard[0].frame, c.moveFrames[i]) << c.text << " move " << i;
        }
        // Entry 0 is the down, so the index equal to the number of moves is the last move, which
        // must already be at the end point.
        EXPECT_EQ(heard[c.moveFrames.size()].at, engine::Vec2(60, 120)) << c.text;
        EXPECT_EQ(heard.back().phase, "ended");
        // The up gets a frame of its own after the last move, even when several moves shared a
        // frame.
        EXPECT_EQ(heard.back().frame, heard[c.moveFrames.size()].frame + 1) << c.text;
        EXPECT_EQ(heard.back().at, engine::Vec2(60, 120));
    }
}

TEST_F(HeadlessRunTest, DragMovesAreEvenlySpacedInPlace) {
    showListeningScreen();
    ASSERT_TRUE(line("drag 0 0 100 -50 1 4"));
    ASSERT_EQ(heard.size(), 6u);
    // Four moves split the way from (0, 0) to (100, -50) into quarters, so the first one lands at
    // (25, -12.5) and not at the starting point.
    EXPECT_EQ(heard[1].at, engine::Vec2(25, -12.5f));
    EXPECT_EQ(heard[2].at, engine::Vec2(50, -25));
    EXPECT_EQ(heard[4].at, engine::Vec2(100, -50));
}

TEST_F(HeadlessRunTest, BackKeyReachesTheScreen) {
    showListeningScreen();
    ASSERT_TRUE(line("key back"));
    ASSERT_EQ(heard.size(), 1u);
    // The back key has code 6. The screen listens for releases, so a press and release make a
    // single entry.
    EXPECT_EQ(heard[0].phase, "key6");
}

TEST_F(HeadlessRunTest, ClockStartsAtTheOptionAndFollowsGameTimeAndScript) {
    auto& system = run->engine().system();
    int64_t start = system.now();
    // Not an exact match, since game time may already have passed while the run was starting.
    EXPECT_GE(start, 1'700'000'000);
    ASSERT_TRUE(line("wait 2"));
    // The clock counts whole seconds, so the game time is cut down to an integer before it is
    // added to the starting value.
    EXPECT_EQ(system.now(), 1'700'000'000 + int64_t(run->engine().time()));
    // A signed value shifts the clock by that many seconds on top of the time the game has played.
    ASSERT_TRUE(line("clock +3600"));
    EXPECT_EQ(system.now(), 1'700'000'000 + int64_t(run->engine().time()) + 3600);
}

TEST_F(HeadlessRunTest, EventLogRecordsSceneStoreServicesAndCallbacks) {
    showListeningScreen();
    auto& e = run->engine();
    e.store().setBool("isMusicOn", false);
    // Written after the flag because the lookup below finds the latest event of a type.
    e.store().setInt("CompleteLevel", 3);
    e.store().flush();
    e.system().log("main", "hello");
    e.system().openLink("https://example.org/a b");
    e.system().messageBox("No Ads To Display", "Please Try After Sometime");
    e.audio().playEffect("tap.mp3", false, 1, 0, 1);
    e.audio().setMusicVolume(0.1f);
    ASSERT_TRUE(line("host reward-success"));

    auto events = readEvents(options.events);
    // The last of a type: the game's own start-up events come before this test's.
    auto find = [&](const std::string& type) {
        // Goes from the newest event to the oldest. If none matches, the null json returned makes
        // the field comparisons below fail instead of crashing.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)["type"] == type) return *it;
        return json();
    };
    for (auto& ev : events) {
        EXPECT_TRUE(ev.contains("t")) << ev;
        EXPECT_TRUE(ev.contains("type")) << ev;
    }
    EXPECT_EQ(find("scene")["screen"], "ListeningScreen");
    json write = find("store_write");
    EXPECT_EQ(write["key"], "CompleteLevel");
    EXPECT_EQ(write["value"], 3);
    EXPECT_FALSE(find("store_flush").is_null());
    EXPECT_EQ(find("log")["tag"], "main");
    EXPECT_EQ(find("log")["text"], "hello");
    EXPECT_EQ(find("link")["url"], "https://example.org/a b");
    EXPECT_EQ(find("messagebox")["title"], "No Ads To Display");
    EXPECT_EQ(find("messagebox")["text"], "Please Try After Sometime");
    EXPECT_EQ(find("sound")["file"], "tap.mp3");
    // The float 0.1f is not the double 0.1, so this holds only if the log writes the number in its
    // short decimal form.
    EXPECT_EQ(find("volume")["value"], 0.1);
    EXPECT_EQ(find("host_callback")["name"], "rewardAdSuccessCallback");
}

// Builds a small scene whose drawing order differs from the order of adding, dumps it through a
// script line and reads the file back. The local z values 2, -1, 0 and 1 must come out sorted, and
// a global z must change the draw index without changing the place in the tree.
TEST_F(HeadlessRunTest, DumpListsNodesInDrawingOrderWithTheirFields) {
    auto scene = engine::make<engine::Scene>();
    auto* layer = scene->addChild(engine::make<engine::Layer>());
    layer->setName("DumpScreen");
    auto* front = layer->addChild(engine::make<engine::ColorLayer>(engine::Color4{255, 0, 0, 255}, engine::Size(10, 10)), 2);
    front->setName("front");
    auto* back = layer->addChild(engine::make<engine::ColorLayer>(engine::Color4{0, 255, 0, 255}, engine::Size(10, 10)), -1);
    back->setName("back");
    auto* lifted = layer->addChild(engine::make<engine::ColorLayer>(engine::Color4{0, 0, 255, 255}, engine::Size(10, 10)), 0);
    lifted->setName("lifted");
    lifted->setGlobalZ(5);  // drawn after everything of global z 0
    // The picture does not exist, which leaves the sprite with a size of zero and nothing to draw,
    // yet it must still be listed with all its other fields.
    auto* sprite = layer->addChild(engine::make<engine::Sprite>("missing.png"), 1, 42);
    sprite->setPosition(100, 50);
    sprite->setScale(2, 3);
    sprite->setRotation(90);
    sprite->setOpacity(254);
    sprite->setColor({1, 2, 3});
    run->engine().scenes().replace(scene);
    run->stepFrames(1);

    const std::string path = dir / "scene.json";
    ASSERT_TRUE(line("dump " + path)) << lastError;
    std::ifstream in(path);
    json doc = json::parse(in);
    EXPECT_EQ(doc["screen"], "DumpScreen");
    // The numbers agree because dumping does not step the game.
    EXPECT_EQ(doc["frame"], run->engine().frame());
    json root = doc["scene"];
    EXPECT_EQ(root["kind"], "scene");
    json screen = root["children"][0];
    EXPECT_EQ(screen["screen"], "DumpScreen");
    json kids = screen["children"];
    ASSERT_EQ(kids.size(), 4u);
    std::vector<std::string> order;
    for (auto& k : kids) order.push_back(k["name"]);
    // Sorted by local z: -1, 0, 1, 2. The empty name is the sprite's, which was never given one.
    EXPECT_EQ(order, (std::vector<std::string>{"back", "lifted", "", "front"}));

    // The sprite comes third, as its local z of 1 lies between those of "lifted" and "front".
    json s = kids[2];
    for (const char* field : {"kind", "name", "tag", "picture", "position", "anchor", "size", "scaleX", "scaleY",
                              "rotation", "opacity", "color", "visible", "localZ", "globalZ", "actions", "box",
                              "children"})
        EXPECT_TRUE(s.contains(field)) << field;
    EXPECT_EQ(s["kind"], "sprite");
    EXPECT_EQ(s["picture"], "missing.png");
    EXPECT_EQ(s["tag"], 42);
    EXPECT_EQ(s["position"], json::array({100, 50}));
    EXPECT_EQ(s["size"], json::array({0, 0}));
    EXPECT_EQ(s["scaleX"], 2);
    EXPECT_EQ(s["scaleY"], 3);
    EXPECT_EQ(s["opacity"], 254);
    EXPECT_EQ(s["color"], json::array({1, 2, 3}));
    EXPECT_EQ(s["localZ"], 1);
    EXPECT_FALSE(s.contains("draw"));  // an empty picture draws nothing

    // Global z puts "lifted" last in the draw list although it sits second in the tree.
    EXPECT_LT(kids[0]["draw"].get<int>(), kids[3]["draw"].get<int>());
    // In the draw list "lifted" comes after "front" although its local z is lower, because global
    // z is compared first.
    EXPECT_GT(kids[1]["draw"].get<int>(), kids[3]["draw"].get<int>());
    EXPECT_EQ(kids[1]["globalZ"], 5);
    EXPECT_EQ(kids[3]["box"], json::array({0, 0, 10, 10}));
}

// The null renderer has no picture to save, so the command must fail with a message that gives
// both the line and the renderer.
TEST_F(HeadlessRunTest, ScreenshotWithTheNullRendererNamesTheLine) {
    EXPECT_FALSE(line("screenshot " + (dir / "shot.png")));
    EXPECT_NE(lastError.find("line 9"), std::string::npos) << lastError;
    EXPECT_NE(lastError.find("null"), std::string::npos) << lastError;
}

TEST_F(HeadlessRunTest, MistypedLineIsAnErrorNamingIt) {
    // A tap needs two coordinates, and this one has only the first.
    EXPECT_FALSE(line("tap 1"));
    EXPECT_NE(lastError.find("line 9"), std::string::npos) << lastError;
}

// Plays a script from start to finish, with one dump asked for by the script and another by the
// option at the end of the run.
TEST(HeadlessRunWhole, ScriptedRunWritesEventsAndDump) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.events = dir / "events.jsonl";
    o.dump = dir / "end.json";
    // A dash means that the script is read from the stream handed to runHeadless, which stands in
    // for standard input.
    o.script = "-";
    std::istringstream script("# start\nwait 0.5\ntap 320 568\ndump " + (dir / "mid.json") + "\nwait 0.5\n");
    std::ostringstream err;
    EXPECT_EQ(host::runHeadless(o, script, err), host::kExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    auto events = readEvents(o.events);
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const json& e) { return e["type"] == "scene"; }));
    std::ifstream mid(dir / "mid.json"), end(dir / "end.json");
    json m = json::parse(mid), e = json::parse(end);
    EXPECT_EQ(m["frame"], 32);  // 30 frames of waiting and the tap's two
    // The second wait adds 30 frames to the 32 of the first dump. Neither the comment line nor the
    // dump line takes a frame.
    EXPECT_EQ(e["frame"], 62);
    EXPECT_EQ(e["scene"]["kind"], "scene");
}

TEST(HeadlessRunWhole, BadScriptLineStopsBeforeRunningAndNamesTheLine) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.dump = dir / "end.json";
    o.script = "-";
    std::istringstream script("wait 1\nwait one\n");
    std::ostringstream err;
    EXPECT_EQ(host::runHeadless(o, script, err), host::kExitUsage);
    EXPECT_NE(err.str().find("<stdin>:2:"), std::string::npos) << err.str();
    // The closing dump would exist if the run had gone ahead, so its absence shows that nothing
    // was played.
    EXPECT_FALSE(std::filesystem::exists(dir / "end.json"));
}

TEST(HeadlessRunWhole, SecondsRunsThatMuchGameTimeWithoutAScript) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.dump = dir / "end.json";
    o.seconds = 1.5;
    std::istringstream none;
    std::ostringstream err;
    ASSERT_EQ(host::runHeadless(o, none, err), host::kExitOk) << err.str();
    std::ifstream end(dir / "end.json");
    // 1.5 s at 60 frames a second is 90 frames, with no script to add more.
    EXPECT_EQ(json::parse(end)["frame"], 90);
}

// Unlike a mistyped line, this one reads correctly and fails only when it is carried out, so the
// exit code is the one for a failed run and not the one for wrong usage.
TEST(HeadlessRunWhole, FailingCommandNamesItsLineAndExitsWithOne) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.script = "-";
    std::istringstream script("wait 0.1\nscreenshot " + (dir / "shot.png") + "\nwait 1\n");
    std::ostringstream err;
    EXPECT_EQ(host::runHeadless(o, script, err), host::kExitFailed);
    EXPECT_NE(err.str().find("<stdin>:2: "), std::string::npos) << err.str();
}

TEST_F(HeadlessRunTest, HostCallbacksReachTheGamesHandlersAndHostCallsAreLogged) {
    // Only this test's handler and calls count, not the game's own.
    run->engine().host().callbacks().clear();
    // Taken before this test acts, so that the start-up entries can be left out of the counts
    // below.
    const size_t before = readEvents(options.events).size();
    int rewards = 0;
    // The one handler that is registered. The script's reward-success reaches it under this name,
    // whereas reward-close arrives under a name nobody has added.
    run->engine().host().callbacks().add("rewardAdSuccessCallback", [&] { ++rewards; });
    ASSERT_TRUE(line("host reward-success"));
    ASSERT_TRUE(line("host reward-close"));  // nobody listens: nothing happens
    EXPECT_EQ(rewards, 1);

    auto shown = run->engine().host().callStatic("org/example/App", "showAdmobInterstitial", "()Z");
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::get<bool>(*shown), false);  // the desktop shows no adverts
    run->engine().host().callStatic("org/example/App", "sharePhoto", "(Ljava/lang/String;)V", {std::string("/p.png")});
    // The signature has no closing parenthesis, so the call gives no value and adds nothing to the
    // log.
    EXPECT_FALSE(run->engine().host().callStatic("org/example/App", "broken", "(V"));

    std::vector<json> calls, callbacks;
    auto events = readEvents(options.events);
    // Only the entries after the noted length are looked at, sorted into calls and callbacks with
    // their order kept.
    for (auto& ev : std::vector<json>(events.begin() + before, events.end())) {
        if (ev["type"] == "host_call") calls.push_back(ev);
        if (ev["type"] == "host_callback") callbacks.push_back(ev);
    }
    ASSERT_EQ(callbacks.size(), 2u);
    EXPECT_EQ(callbacks[0]["handled"], true);
    EXPECT_EQ(callbacks[1]["name"], "rewardAdClose");
    // A callback without a handler is logged all the same, marked as not handled.
    EXPECT_EQ(callbacks[1]["handled"], false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "showAdmobInterstitial");
    EXPECT_EQ(calls[0]["signature"], "()Z");
    // The arguments are logged as an array, even when there is just one.
    EXPECT_EQ(calls[1]["args"], json::array({"/p.png"}));
}
