// The JNI host bridge against a real JVM and a Java test host with the host
// activity's static methods and native callbacks.
#include <gtest/gtest.h>

#include <jni.h>

#include <sstream>
#include <thread>

#include "engine/platform/engine.h"
#include "engine/platform/jni_host_bridge.h"
#include "game/app/GameApp.h"
#include "game/bridge/HelperClass.h"

namespace {

using engine::HostValue;

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    bool attached = false;
};

// One JVM per process: a JVM cannot be created twice.
Jvm& jvm() {
    static Jvm j = [] {
        Jvm out;
        std::string classPath = std::string("-Djava.class.path=") + MARIGOLD_JNI_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&out.vm, reinterpret_cast<void**>(&out.env), &args) != JNI_OK) return Jvm{};
        out.attached = engine::jniAttachHost(out.vm, out.env, HelperClass::hostNativeClasses());
        return out;
    }();
    return j;
}

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the JVM does not run under AddressSanitizer";
#endif
        ASSERT_NE(jvm().vm, nullptr) << "no JVM";
        engine::EngineConfig cfg;
        cfg.storeFile = "";
        cfg.writableDir = ::testing::TempDir();
        auto s = std::make_unique<engine::RecordingServices>();
        services = s.get();
        eng = std::make_unique<engine::Engine>(cfg, nullptr, nullptr, std::move(s));
        eng->setHost(std::make_unique<engine::JniHostBridge>());
        HelperClass::registerHostCallbacks();
        HelperClass* h = HelperClass::getInstance();
        h->rewardResult = 0;
        h->lastFullAdTime = h->lastFullAdRequestTime = 0;
        isMusicOn = true;
        call("setResults", "(ZZ)V", {true, true});
        calls();
    }

    std::optional<HostValue> call(const std::string& method, const std::string& signature,
                                  std::vector<HostValue> args = {}) {
        return eng->host().callStatic(AppActivityClassName, method, signature, args);
    }
    // What the Java host heard since the last look.
    std::vector<std::string> calls() {
        std::optional<HostValue> text = call("takeCalls", "()Ljava/lang/String;");
        std::vector<std::string> out;
        if (!text || !std::holds_alternative<std::string>(*text)) return out;
        std::istringstream in(std::get<std::string>(*text));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    bool exceptionPending() { return jvm().env->ExceptionCheck(); }

    std::unique_ptr<engine::Engine> eng;
    engine::RecordingServices* services = nullptr;
};

TEST_F(JniBridgeTest, EveryCallbackOfBothHostClassesIsRegistered) { EXPECT_TRUE(jvm().attached); }

TEST_F(JniBridgeTest, EveryHostMethodArrives) {
    HelperClass::loadSDKBox();
    HelperClass::hideBannerAd();
    HelperClass::showFullAd();
    HelperClass::showRewardAd();
    HelperClass::showAppOpenAd();
    HelperClass::showExitDialog();
    HelperClass::openShareSheet("/data/files/Saved_Image.png");
    EXPECT_EQ(calls(), (std::vector<std::string>{"ShowAdmobBannerAdShow", "HideAdmobBannerAdShow",
                                                 "showAdmobInterstitial", "showAdmobRewardAd", "showAppOpenAd",
                                                 "showExitPop", "sharePhoto /data/files/Saved_Image.png"}));
}

TEST_F(JniBridgeTest, ResultsAndArgumentsOfEachKind) {
    EXPECT_EQ(call("showAdmobInterstitial", "()Z"), HostValue(true));
    call("setResults", "(ZZ)V", {false, false});
    EXPECT_EQ(call("showAdmobInterstitial", "()Z"), HostValue(false));
    EXPECT_EQ(call("showAdmobRewardAd", "()Z"), HostValue(false));
    EXPECT_EQ(call("twice", "(I)I", {21}), HostValue(42));
    EXPECT_EQ(call("showExitPop", "()V"), HostValue(std::monostate{}));
}

TEST_F(JniBridgeTest, TheInterstitialGateSeesTheHostsAnswer) {
    call("setResults", "(ZZ)V", {false, true});
    HelperClass::showFullAd();
    EXPECT_EQ(HelperClass::getInstance()->lastFullAdTime, 0);
    call("setResults", "(ZZ)V", {true, true});
    HelperClass::showFullAd();
    EXPECT_EQ(HelperClass::getInstance()->lastFullAdTime, services->now());
    EXPECT_EQ(calls(), (std::vector<std::string>{"showAdmobInterstitial", "showAdmobInterstitial"}));
}

TEST_F(JniBridgeTest, WhatCannotBeFoundIsSkippedAndLeavesNoException) {
    EXPECT_EQ(call("noSuchMethod", "()V"), std::nullopt);
    EXPECT_EQ(call("showExitPop", "()Z"), std::nullopt);  // wrong signature
    EXPECT_EQ(call("showExitPop", "()"), std::nullopt);   // malformed
    EXPECT_EQ(call("twice", "(I)I", {std::string("21")}), std::nullopt);  // argument of the wrong kind
    EXPECT_EQ(call("twice", "(I)I"), std::nullopt);                       // too few
    EXPECT_EQ(eng->host().callStatic("org/marigoldvows/journal/NoSuchClass", "showExitPop", "()V"), std::nullopt);
    EXPECT_FALSE(exceptionPending());
    EXPECT_TRUE(calls().empty());
    // The bridge still works afterwards.
    HelperClass::showExitDialog();
    EXPECT_EQ(calls(), std::vector<std::string>{"showExitPop"});
}

TEST_F(JniBridgeTest, AnExceptionThrownByTheHostIsCleared) {
    EXPECT_EQ(call("fails", "()V"), std::nullopt);
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(call("twice", "(I)I", {2}), HostValue(4));
}

TEST_F(JniBridgeTest, CallsFromAThreadTheVmDidNotStart) {
    std::optional<HostValue> result;
    std::thread t([&] { result = call("twice", "(I)I", {5}); });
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
    eng->audio().setMusicVolume(0.3f);
    eng->audio().setEffectsVolume(0.3f);
    call("fire", "(Ljava/lang/String;)V", {std::string(c.name)});
    // Handed over, not yet applied.
    EXPECT_EQ(HelperClass::getInstance()->rewardResult, 0);
    EXPECT_FLOAT_EQ(eng->audio().musicVolume(), 0.3f);
    eng->step(1.0f / 60);
    EXPECT_EQ(HelperClass::getInstance()->rewardResult, c.rewardResult);
    EXPECT_FLOAT_EQ(eng->audio().musicVolume(), c.music);
    EXPECT_FLOAT_EQ(eng->audio().effectsVolume(), c.effects);
    EXPECT_EQ(HelperClass::getInstance()->lastFullAdTime, c.closesInterstitial ? services->now() : 0);
    if (c.messageBox) {
        ASSERT_EQ(services->entries.size(), 1u);
        EXPECT_EQ(services->entries[0].kind, "messagebox");
        EXPECT_EQ(services->entries[0].a, "No Ads To Display");
        EXPECT_EQ(services->entries[0].b, "Please Try After Sometime");
    } else {
        EXPECT_TRUE(services->entries.empty());
    }
}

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
    call("fireOnHostThread", "(Ljava/lang/String;)V", {std::string("rewardAdSuccessCallback")});
    EXPECT_EQ(HelperClass::getInstance()->rewardResult, 0);
    eng->step(1.0f / 60);
    EXPECT_EQ(HelperClass::getInstance()->rewardResult, 1);
}

}  // namespace
