/*
 * Runs the headless host from start to end in-process, feeding it scripts through string streams
 * and judging it by exit code, error text and the files it leaves. The first group goes through
 * runHeadless, which takes options, a script stream and an error stream. The second builds a
 * HeadlessRun with a renderer factory and calls start, to see what the factory is given and what
 * becomes of its result. A fresh TempDir per test holds data and output, so runs do not see each
 * other's files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/platform/application.h"
#include "headless_fixture.h"

TEST(HeadlessRunWhole, ScriptedRunWritesEventsAndDump) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.events = dir / "events.jsonl";
    o.dump = dir / "end.json";
    o.script = "-";
    // The mid-run dump path is spliced into the script so that one run yields two snapshots, one
    // taken between the waits and one at the end.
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
    // The dump command itself costs no frame: 32 frames so far plus 30 for the second wait of 0.5
    // s.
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
    // A script read from the stream is reported as <stdin>, and the number is that of the bad
    // line, here the second.
    EXPECT_NE(err.str().find("<stdin>:2:"), std::string::npos) << err.str();
    // The first line is valid, so a missing end dump shows that the whole script is parsed before
    // anything runs.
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
    // At 60 frames a second, 1.5 s comes to 90 frames.
    EXPECT_EQ(json::parse(end)["frame"], 90);
}

TEST(HeadlessRunWhole, FailingCommandNamesItsLineAndExitsWithOne) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.script = "-";
    // The first line runs for 6 frames. The screenshot then fails because no renderer was chosen
    // and the default, null, has no picture to save.
    std::istringstream script("wait 0.1\nscreenshot " + (dir / "shot.png") + "\nwait 1\n");
    std::ostringstream err;
    EXPECT_EQ(host::runHeadless(o, script, err), host::kExitFailed);
    EXPECT_NE(err.str().find("<stdin>:2: "), std::string::npos) << err.str();
}

TEST(HeadlessRunRenderer, FactoryGetsTheGamesAttributesAndItsRendererDraws) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.window = {720, 1280};
    host::RendererRequest seen;
    engine::Renderer* made = nullptr;
    host::HeadlessRun run(o, [&](const host::RendererRequest& r, std::string&) {
        seen = r;
        auto renderer = std::make_unique<engine::NullRenderer>();
        // Ownership leaves with the return, so a raw pointer is kept to compare with the renderer
        // the engine ends up using.
        made = renderer.get();
        return renderer;
    });
    std::string error;
    ASSERT_TRUE(run.start(error)) << error;
    EXPECT_EQ(seen.name, "null");
    EXPECT_EQ(seen.windowPixels, engine::Size(720, 1280));
    // Read after start has succeeded, then compared with what the factory was handed during start.
    engine::ContextAttributes asked = engine::Application::current()->contextAttributes();
    EXPECT_EQ(seen.attributes.depth, asked.depth);
    EXPECT_EQ(seen.attributes.stencil, asked.stencil);
    EXPECT_EQ(&run.engine().renderer(), made);
}

TEST(HeadlessRunRenderer, FactoryFailureStopsTheStartWithItsMessage) {
    TempDir dir;
    host::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.renderer = "gl";
    host::HeadlessRun run(o, [](const host::RendererRequest&, std::string& error) {
        error = "no EGL display";
        // A null renderer signals the failure, and the text put in error must come out of start
        // unchanged.
        return std::unique_ptr<engine::Renderer>();
    });
    std::string error;
    EXPECT_FALSE(run.start(error));
    EXPECT_EQ(error, "no EGL display");
}
