// The window's host bridge: logged calls, and advertisements that close
// themselves a moment later.
#include <gtest/gtest.h>

#include "desktop/desktop_host_bridge.h"

namespace {

// Each test gets a bare engine made with three null arguments, so the bridge under test is the one
// host in play and the frames pass only when a test steps them.
class DesktopHostBridgeTest : public ::testing::Test {
protected:
    // The engine comes first because the bridge is built from its event log and from the engine
    // itself. The callbacks are added after setHost, since they are reached through the host.
    void SetUp() override {
        engine::EngineConfig cfg;
        cfg.storeFile = "";
        cfg.writableDir = ::testing::TempDir();
        eng = std::make_unique<engine::Engine>(cfg, nullptr, nullptr, nullptr);
        eng->setHost(std::make_unique<host::DesktopHostBridge>(eng->events(), *eng));
        // The name is captured by value because each handler runs long after this loop has ended.
        for (const char* name : {"whenCloseFullAd", "rewardAdSuccessCallback"})
            eng->host().callbacks().add(name, [this, name] { heard.push_back({name, eng->frame()}); });
    }
    std::optional<engine::HostValue> call(const char* method, const char* signature) {
        return eng->host().callStatic("org/example/App", method, signature);
    }
    int events(const std::string& type) {
        int n = 0;
        for (auto& e : eng->events().events()) n += e.value("type", "") == type;
        return n;
    }

    std::unique_ptr<engine::Engine> eng;
    std::vector<std::pair<std::string, uint64_t>> heard;
};

TEST_F(DesktopHostBridgeTest, AdvertisementsAnswerWithTheirCallbackAfterAMoment) {
    struct Case { const char* method; const char* signature; const char* callback; };
    // The signature decides what is checked at once: a "()Z" call must return true, while the
    // "()V" one need only return a value.
    for (Case c : {Case{"showAdmobInterstitial", "()Z", "whenCloseFullAd"},
                   Case{"showAppOpenAd", "()V", "whenCloseFullAd"},
                   Case{"showAdmobRewardAd", "()Z", "rewardAdSuccessCallback"}}) {
        heard.clear();
        uint64_t start = eng->frame();
        std::optional<engine::HostValue> r = call(c.method, c.signature);
        ASSERT_TRUE(r) << c.method;
        if (std::string(c.signature) == "()Z") {
            EXPECT_EQ(*r, engine::HostValue(true)) << c.method;
        }
        // 120 frames are two seconds, enough to pass the callback at about frame 90 and to show
        // that no second one follows.
        for (int i = 0; i < 120; ++i) eng->step(1.0f / 60);
        ASSERT_EQ(heard.size(), 1u) << c.method;
        EXPECT_EQ(heard[0].first, c.callback);
        // 1.5 s at 1/60 s a frame, give or take the frame the sum lands on.
        EXPECT_NEAR(double(heard[0].second - start), 90.0, 1.0) << c.method;
    }
    EXPECT_EQ(events("host-call"), 3);
    EXPECT_EQ(events("host-callback"), 3);
}

TEST_F(DesktopHostBridgeTest, TheExitDialogQuitsAndOtherCallsOnlyLog) {
    call("ShowAdmobBannerAdShow", "()V");
    call("sharePhoto", "(Ljava/lang/String;)V");
    for (int i = 0; i < 120; ++i) eng->step(1.0f / 60);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(eng->quitRequested());
    // The quit request is seen straight after the call, with no frame stepped in between.
    call("showExitPop", "()V");
    EXPECT_TRUE(eng->quitRequested());
}

}  // namespace
