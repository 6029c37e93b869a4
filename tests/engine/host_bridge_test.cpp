// Host bridge pieces: JNI signature parsing, the callback table, and delivery
// of callbacks from other threads onto the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/engine.h"
#include "engine/platform/recording_host_bridge.h"

namespace {

// Checks the bridge from its small parts up to a whole engine. Signatures are parsed from a table
// of good and malformed cases, and callbacks run straight from a HostCallbacks. The later tests
// use an Engine: a name delivered on another thread waits for step(), which runs its callback on
// the stepping thread, and bridges are swapped while the engine lives.
TEST(HostSignature, ParametersAndReturnTypes) {
    struct Case {
        const char* signature;
        std::optional<std::string> params;
        char returns;
    };
    // An array shrinks to one '[' whatever its elements, so "[I[Ljava/lang/String;J" gives "[[J",
    // but as a return type it counts as 'L'. Malformed input yields nullopt, which stays distinct
    // from an empty parameter list.
    const Case cases[] = {
        {"()V", "", 'V'},
        {"()Z", "", 'Z'},
        {"(Ljava/lang/String;)V", "L", 'V'},
        {"(ZILjava/lang/String;[I[Ljava/lang/String;J)I", "ZIL[[J", 'I'},
        {"()Ljava/lang/String;", "", 'L'},
        {"()[B", "", 'L'},
        {"", std::nullopt, 0},
        {"V", std::nullopt, 0},
        {"()", std::nullopt, 0},
        {"()VV", std::nullopt, 0},
        {"(Ljava/lang/String)V", std::nullopt, 0},
        {"(Q)V", std::nullopt, 0},
        {"(I", std::nullopt, 0},
        {"()[", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::hostParameterTypes(c.signature), c.params) << c.signature;
        EXPECT_EQ(engine::hostReturnType(c.signature), c.returns) << c.signature;
    }
}

TEST(HostCallbacks, RunReplaceAndUnknownNames) {
    engine::HostCallbacks table;
    int a = 0, b = 0;
    table.add("a", [&] { ++a; });
    table.add("b", [&] { ++b; });
    // Adding a name again replaces its callback, so one run leaves a at 10, not 11.
    table.add("a", [&] { a += 10; });
    EXPECT_TRUE(table.run("a"));
    EXPECT_FALSE(table.run("c"));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(table.names(), (std::vector<std::string>{"a", "b"}));
}

TEST(HostCallbacks, DeliveredFromAnotherThreadRunOnTheNextFrame) {
    engine::EngineConfig cfg;
    cfg.storeFile = "";
    cfg.writableDir = ::testing::TempDir();
    engine::Engine e(cfg, nullptr, nullptr, nullptr);
    std::thread::id ranOn;
    uint64_t frame = 0;
    e.host().callbacks().add("done", [&] {
        ranOn = std::this_thread::get_id();
        frame = e.frame();
    });
    std::thread host([] { engine::HostBridge::deliver("done"); });
    // After the join, a frame still at 0 shows that the callback did not run on the host thread.
    host.join();
    EXPECT_EQ(frame, 0u);
    e.step(1.0f / 60);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(frame, 1u);
}

TEST(HostBridge, WithoutAHostEveryMethodIsMissing) {
    engine::EngineConfig cfg;
    cfg.storeFile = "";
    cfg.writableDir = ::testing::TempDir();
    engine::Engine e(cfg, nullptr, nullptr, nullptr);
    EXPECT_EQ(e.host().callStatic("a/B", "m", "()V"), std::nullopt);
    e.setHost(std::make_unique<engine::RecordingHostBridge>());
    EXPECT_EQ(e.host().callStatic("a/B", "m", "()Z"), engine::HostValue(false));
    e.setHost(nullptr);
    EXPECT_EQ(e.host().callStatic("a/B", "m", "()V"), std::nullopt);
}

}  // namespace
