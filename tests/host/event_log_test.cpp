/*
 * Drives a started headless run and reads its JSON event log back from disk to see what was
 * recorded. The tests act on the engine's services directly or through script lines, then pick
 * events out by type. Since start-up writes events of its own into the same log, a test either
 * looks for the last event of a type or notes the log's length first and examines what was added
 * after it.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "headless_fixture.h"

TEST_F(HeadlessRunTest, EventLogRecordsSceneStoreServicesAndCallbacks) {
    showListeningScreen();
    auto& e = run->engine();
    e.store().setBool("isMusicOn", false);
    // The lookup below returns the last event of a type, so this write has to follow the one of
    // the flag for its key and value to be found.
    e.store().setInt("CompleteLevel", 3);
    e.store().flush();
    e.system().log("main", "hello");
    e.system().openLink("https://example.org/a b");
    e.system().messageBox("No Ads To Display", "Please Try After Sometime");
    e.audio().playEffect("tap_sound.mp3", false, 1, 0, 1);
    e.audio().setMusicVolume(0.1f);
    ASSERT_TRUE(line("host reward-success"));

    // The run is still alive here, so the events must reach the file as they happen and not just
    // when the run ends.
    auto events = readEvents(options.events);
    // The last of a type: the game's own start-up events come before this test's.
    auto find = [&](const std::string& type) {
        // Searching from the back skips the start-up events. With no match the result is a null
        // json, and a field looked up in that is null too, so a missing event shows up as a failed
        // comparison.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)["type"] == type) return *it;
        return json();
    };
    for (auto& ev : events) {
        EXPECT_TRUE(ev.contains("t")) << ev;
        EXPECT_TRUE(ev.contains("type")) << ev;
    }
    EXPECT_EQ(find("scene")["screen"], "ListeningScreen");
    json write = find("store-write");
    EXPECT_EQ(write["key"], "CompleteLevel");
    EXPECT_EQ(write["value"], 3);
    EXPECT_FALSE(find("store-flush").is_null());
    EXPECT_EQ(find("log")["tag"], "main");
    EXPECT_EQ(find("log")["text"], "hello");
    EXPECT_EQ(find("link")["url"], "https://example.org/a b");
    EXPECT_EQ(find("messagebox")["title"], "No Ads To Display");
    EXPECT_EQ(find("messagebox")["text"], "Please Try After Sometime");
    EXPECT_EQ(find("sound")["file"], "tap_sound.mp3");
    // The volume was set as the float 0.1f, which widened to double is about 0.1000000015. The
    // comparison holds only if the log writes the short decimal 0.1.
    EXPECT_EQ(find("volume")["value"], 0.1);
    EXPECT_EQ(find("host-callback")["name"], "rewardAdSuccessCallback");
}

TEST_F(HeadlessRunTest, HostCallbacksReachTheGamesHandlersAndHostCallsAreLogged) {
    // Only this test's handler and calls count, not the game's own.
    run->engine().host().callbacks().clear();
    // The log only grows during the run, so its present length marks where this test's own events
    // begin.
    const size_t before = readEvents(options.events).size();
    int rewards = 0;
    run->engine().host().callbacks().add("rewardAdSuccessCallback", [&] { ++rewards; });
    ASSERT_TRUE(line("host reward-success"));
    ASSERT_TRUE(line("host reward-close"));  // nobody listens: nothing happens
    EXPECT_EQ(rewards, 1);

    auto shown = run->engine().host().callStatic("org/example/App", "showAdmobInterstitial", "()Z");
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::get<bool>(*shown), false);  // the desktop shows no adverts
    run->engine().host().callStatic("org/example/App", "sharePhoto", "(Ljava/lang/String;)V", {std::string("/p.png")});
    // The signature lacks its closing parenthesis. Such a call returns no value and must leave no
    // entry either, which is why just two calls are counted below.
    EXPECT_FALSE(run->engine().host().callStatic("org/example/App", "broken", "(V"));

    std::vector<json> calls, callbacks;
    auto events = readEvents(options.events);
    for (auto& ev : std::vector<json>(events.begin() + before, events.end())) {
        if (ev["type"] == "host-call") calls.push_back(ev);
        if (ev["type"] == "host-callback") callbacks.push_back(ev);
    }
    ASSERT_EQ(callbacks.size(), 2u);
    EXPECT_EQ(callbacks[0]["handled"], true);
    EXPECT_EQ(callbacks[1]["name"], "rewardAdClose");
    EXPECT_EQ(callbacks[1]["handled"], false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "showAdmobInterstitial");
    EXPECT_EQ(calls[0]["signature"], "()Z");
    EXPECT_EQ(calls[1]["args"], json::array({"/p.png"}));
}

// A missing or damaged asset changes nothing in the game but is logged once.
TEST_F(HeadlessRunTest, MissingOrDamagedAssetsAreLoggedOnceEach) {
    const size_t before = readEvents(options.events).size();
    // The temporary stream closes at the end of this statement, so the bad content is on disk
    // before a sprite asks for it.
    std::ofstream(std::filesystem::path(options.dataDir) / "broken.png") << "not a picture";
    auto scene = engine::make<engine::Scene>();
    // Every bad asset is asked for twice, so a log entry per request would give eight lines
    // instead of four.
    for (int i = 0; i < 2; ++i) {
        scene->addChild(engine::make<engine::Sprite>("nowhere.png"));
        scene->addChild(engine::make<engine::Sprite>("broken.png"));
        scene->addChild(engine::make<engine::ParticleEmitter>("nowhere.plist"));
        run->engine().audio().playEffect("nowhere.mp3", false, 1, 0, 1);
    }
    // A good picture and a good sound go through the same paths and must add nothing to the log.
    scene->addChild(engine::make<engine::Sprite>("Menu.png"));
    run->engine().audio().playEffect("tap_sound.mp3", false, 1, 0, 1);
    run->engine().scenes().replace(scene);
    run->stepFrames(2);

    auto events = readEvents(options.events);
    std::vector<std::string> logged;
    for (size_t i = before; i < events.size(); ++i)
        if (events[i]["type"] == "log" && events[i]["tag"] == "asset") logged.push_back(events[i]["text"]);
    // The order is that of the first request for each asset in the loop, and comparing the whole
    // list also rules out repeats and extra lines.
    EXPECT_EQ(logged, (std::vector<std::string>{"missing picture nowhere.png", "damaged picture broken.png",
                                                "missing particle description nowhere.plist", "missing sound nowhere.mp3"}));
}
