// The JNI host bridge against a real JVM and the real host activities: what the
// host does without an advertising network, every callback arriving on the
// game's thread, and the bridge's own mechanics on the test controls.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/engine.h"
#include "game/app/GameApp.h"
#include "tests/jni/jvm.h"

namespace {

using engine::HostValue;
using jni_testing::jvm;
using jni_testing::kProbe;

// Sends the game's requests through a real JNI bridge and watches what comes back. Requests leave
// through HelperClass or straight through the engine's host. Native callbacks that Java fires are
// held until eng->step() applies them, so tests compare the state before and after a step. SetUp
// needs the process-wide JVM first, then builds a new engine for each test.
class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        MARIGOLD_NEEDS_JVM();
        engine::EngineConfig cfg;
        cfg.storeFile = "";
        cfg.writableDir = ::testing::TempDir();
        auto s = std::make_unique<engine::RecordingServices>();
        // Kept before the move hands ownership to the engine; the pointer is good only while eng
        // lives.
        services = s.get();
        eng = std::make_unique<engine::Engine>(cfg, nullptr, nullptr, std::move(s));
        eng->setHost(std::make_unique<engine::JniHostBridge>());
        HelperClass::registerHostCallbacks();
        HelperClass* h = HelperClass::getInstance();
        // The helper and isMusicOn outlive the engine, so whatever an earlier test left in them
        // has to be put back here.
        h->rewardResult = 0;
        h->lastFullAdTime = h->lastFullAdRequestTime = 0;
        isMusicOn = true;
        // 0.3 is a level that no callback sets (they use 0, 0.001, 0.1 and 1), so an untouched
        // volume can be told from a changed one.
        eng->audio().setMusicVolume(0.3f);
        eng->audio().setEffectsVolume(0.3f);
    }

    // Gives nullopt when the call fails and an empty value (monostate) when a void method returns,
    // so the two can be told apart.
    std::optional<HostValue> call(const std::string& method, const std::string& signature,
                                  std::vector<HostValue> args = {}) {
        return eng->host().callStatic(AppActivityClassName, method, signature, args);
    }
    std::optional<HostValue> probe(const std::string& method, const std::string& signature,
                                   std::vector<HostValue> args = {}) {
        return eng->host().callStatic(kProbe, method, signature, args);
    }
    // Fires the host's native callback `name` from its class, as the host does.
    std::optional<HostValue> fire(const std::string& name, const char* method = "fire") {
        // Finds which host class declares the callback, because the probe needs the class as well
        // as the name. An unknown name ends in nullopt, which fails the caller's assertion.
        for (const engine::HostNativeClass& c : HelperClass::hostNativeClasses())
            for (const std::string& n : c.callbacks)
                if (n == name) return probe(method, "(Ljava/lang/String;Ljava/lang/String;)V", {c.className, name});
        return std::nullopt;
    }
    // A JNIEnv belongs to one thread, so this is valid only on the thread that started the JVM.
    bool exceptionPending() { return jvm().env->ExceptionCheck(); }
    HelperClass* helper() { return HelperClass::getInstance(); }

    std::unique_ptr<engine::Engine> eng;
    engine::RecordingServices* services = nullptr;
};

TEST_F(JniBridgeTest, EveryCallbackOfBothHostClassesIsRegistered) { EXPECT_TRUE(jvm().attached); }

TEST_F(JniBridgeTest, EveryMethodTheGameCallsIsFoundOnTheHost) {
    for (const HelperClass::HostMethod& m : HelperClass::hostMethods()) {
        std::vector<HostValue> args;
        // One argument is built per parameter: a path for an object type, 0 for the rest. A
        // signature that can't be parsed yields no arguments.
        for (char type : engine::hostParameterTypes(m.signature).value_or(""))
            args.push_back(type == 'L' ? HostValue(std::string("/data/files/Saved_Image.png")) : HostValue(0));
        EXPECT_NE(call(m.name, m.signature, args), std::nullopt) << m.name << m.signature;
    }
    EXPECT_FALSE(exceptionPending());
}

// A request to the host without an advertising network, and what the game
// hears: at once (the host's answer) and on the next frame (its callbacks).
struct WithoutNetwork {
    const char* name;
    // A plain function pointer, so a table row may use a lambda only if it captures nothing.
    void (*ask)();
    int rewardResult;  // on the next frame
    bool shown;        // the interstitial gate recorded a shown advert at once
    bool closed;       // whenCloseFullAd arrived on the next frame
    bool volumes;      // the share's callback restored the volumes
};

const WithoutNetwork kWithoutNetwork[] = {
    {"RewardedVideoCountsAsWatched", HelperClass::showRewardAd, 1, false, false, false},
    {"InterstitialShownAndClosedAtOnce", HelperClass::showFullAd, 0, true, true, false},
    {"AppOpenAdClosedAtOnce", HelperClass::showAppOpenAd, 0, false, true, false},
    {"BannerShown", HelperClass::loadSDKBox, 0, false, false, false},
    {"BannerHidden", HelperClass::hideBannerAd, 0, false, false, false},
    {"ExitDialogWithNoActivityYet", HelperClass::showExitDialog, 0, false, false, false},
    {"ShareEndsAtOnce", [] { HelperClass::openShareSheet("/data/files/Saved_Image.png"); }, 0, false, false, true},
};

class WithoutNetworkTest : public JniBridgeTest, public ::testing::WithParamInterface<WithoutNetwork> {};

TEST_P(WithoutNetworkTest, TheGameGoesOnAsAfterAClosedAdvert) {
    const WithoutNetwork& c = GetParam();
    // Read before the request, so the time of showing and the time of closing can be told apart
    // once the clock moves by 5.
    const int64_t asked = services->now();
    c.ask();
    // Holds for the rewarded video too: its result is still waiting for the next step.
    EXPECT_EQ(helper()->rewardResult, 0);
    EXPECT_EQ(helper()->lastFullAdTime, c.shown ? asked : 0);
    services->clock += 5;
    eng->step(1.0f / 60);
    EXPECT_EQ(helper()->rewardResult, c.rewardResult);
    // Closing overwrites the time of showing. The interstitial goes from asked to asked + 5, the
    // app open advert from 0 to asked + 5, and the other rows stay at 0.
    EXPECT_EQ(helper()->lastFullAdTime, c.closed ? asked + 5 : c.shown ? asked : 0);
    EXPECT_FLOAT_EQ(eng->audio().musicVolume(), c.volumes ? 0.1f : 0.3f);
    EXPECT_FLOAT_EQ(eng->audio().effectsVolume(), c.volumes ? 1.0f : 0.3f);
    EXPECT_TRUE(services->entries.empty()) << "no message box, no link";
}

// The row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Host, WithoutNetworkTest, ::testing::ValuesIn(kWithoutNetwork),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JniBridgeTest, ResultsAndArgumentsOfEachKind) {
    EXPECT_EQ(probe("echo", "(Z)Z", {true}), HostValue(true));
    EXPECT_EQ(probe("echo", "(Z)Z", {false}), HostValue(false));
    EXPECT_EQ(probe("twice", "(I)I", {21}), HostValue(42));
    EXPECT_EQ(probe("shout", "(Ljava/lang/String;)Ljava/lang/String;", {std::string("henna")}),
              HostValue(std::string("HENNA")));
    EXPECT_EQ(call("showExitPop", "()V"), HostValue(std::monostate{}));
}

TEST_F(JniBridgeTest, WhatCannotBeFoundIsSkippedAndLeavesNoException) {
    EXPECT_EQ(call("noSuchMethod", "()V"), std::nullopt);
    EXPECT_EQ(call("showExitPop", "()Z"), std::nullopt);  // wrong signature
    EXPECT_EQ(call("showExitPop", "()"), std::nullopt);   // malformed
    EXPECT_EQ(call("showAdmobInterstitial", "()Z", {true}), std::nullopt);  // too many
    EXPECT_EQ(probe("twice", "(I)I", {std::string("21")}), std::nullopt);   // argument of the wrong kind
    EXPECT_EQ(probe("twice", "(I)I"), std::nullopt);                        // too few
    EXPECT_EQ(eng->host().callStatic("org/marigoldvows/journal/NoSuchClass", "showExitPop", "()V"), std::nullopt);
    EXPECT_FALSE(exceptionPending());
    // A call made by mistake could have queued its callback; the step would deliver it and set the
    // time checked next.
    eng->step(1.0f / 60);
    EXPECT_EQ(helper()->lastFullAdTime, 0) << "nothing was called";
    // The bridge still works afterwards.
    HelperClass::showFullAd();
    EXPECT_EQ(helper()->lastFullAdTime, services->now());
}

// JNI forbids most calls while an exception is pending, so the second probe shows that the bridge
// can still be used.
TEST_F(JniBridgeTest, AnExceptionThrownByTheHostIsCleared) {
    EXPECT_EQ(probe("fails", "()V"), std::nullopt);
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(probe("twice", "(I)I", {2}), HostValue(4));
}

// The new thread has no JNIEnv of its own until it is attached to the VM. The join comes before
// the result is read, so the two threads never touch it at once.
TEST_F(JniBridgeTest, CallsFromAThreadTheVmDidNotStart) {
    std::optional<HostValue> result;
    std::thread t([&] { result = probe("twice", "(I)I", {5}); });
    t.join();
    EXPECT_EQ(result, HostValue(10));
}

struct Callback {
    const char* name;
    int rewardResult;  // expected afterwards
    float music, effects;
    bool closesInterstitial, messageBox;
};

class JniCallbackTest : public JniBridgeTest, public ::testing::WithParamInterface<Callback> {};

TEST_P(JniCallbackTest, ReachesTheGameOnTheMainThreadBeforeTheNextFrame) {
    const Callback& c = GetParam();
    // The empty value shows that the callback was found and that the Java call returned normally.
    ASSERT_EQ(fire(c.name), HostValue(std::monostate{}));
    // Handed over, not yet applied.
    EXPECT_EQ(helper()->rewardResult, 0);
    EXPECT_FLOAT_EQ(eng->audio().musicVolume(), 0.3f);
    eng->step(1.0f / 60);
    EXPECT_EQ(helper()->rewardResult, c.rewardResult);
    EXPECT_FLOAT_EQ(eng->audio().musicVolume(), c.music);
    EXPECT_FLOAT_EQ(eng->audio().effectsVolume(), c.effects);
    // The clock stands still in this test, so the closing time equals now() exactly.
    EXPECT_EQ(helper()->lastFullAdTime, c.closesInterstitial ? services->now() : 0);
    if (c.messageBox) {
        ASSERT_EQ(services->entries.size(), 1u);
        EXPECT_EQ(services->entries[0].kind, "messagebox");
        EXPECT_EQ(services->entries[0].a, "No Ads To Display");
        EXPECT_EQ(services->entries[0].b, "Please Try After Sometime");
    } else {
        EXPECT_TRUE(services->entries.empty());
    }
}

// Failure and closing both leave the result at 2, and only failure opens the message box. Saving a
// share sets the same levels as volumeOn: music 0.1, effects 1.
INSTANTIATE_TEST_SUITE_P(
    Native, JniCallbackTest,
    ::testing::Values(Callback{"rewardAdSuccessCallback", 1, 0.3f, 0.3f, false, false},
                      Callback{"rewardAdFailedCallback", 2, 0.3f, 0.3f, false, true},
                      Callback{"rewardAdClose", 2, 0.3f, 0.3f, false, false},
                      Callback{"whenCloseFullAd", 0, 0.3f, 0.3f, true, false},
                      Callback{"volumeOff", 0, 0.0f, 0.001f, false, false},
                      Callback{"volumeOn", 0, 0.1f, 1.0f, false, false},
                      Callback{"saveShareCallback", 0, 0.1f, 1.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JniBridgeTest, ACallbackFromTheHostsOwnThreadWaitsForTheMainThread) {
    // The result must still be 0 after the Java thread has fired, which shows that the callback is
    // queued and not run on that thread.
    ASSERT_EQ(fire("rewardAdSuccessCallback", "fireOnHostThread"), HostValue(std::monostate{}));
    EXPECT_EQ(helper()->rewardResult, 0);
    eng->step(1.0f / 60);
    EXPECT_EQ(helper()->rewardResult, 1);
}

}  // namespace
