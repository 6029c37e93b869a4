// The platform bridge: host calls, the interstitial gate, rewarded videos and
// the host's callbacks, delivered the way the host delivers them.
#include <algorithm>

#include "game_fixture.h"

namespace {

using engine::HostValue;

// Every test runs on a fresh engine whose host, audio and services only record. Times are given
// relative to the services' clock at set-up, and callbacks go in through the bridge as the host
// would send them.
class BridgeTest : public game_testing::GameTest {
protected:
    // The order matters: makeEngine() creates the host the callbacks are registered with and the
    // services whose clock is read.
    void SetUp() override {
        GameTest::SetUp();
        makeEngine();
        HelperClass::registerHostCallbacks();
        start = services->clock;
    }
    // A host callback from the host's own thread: it lands on the next frame.
    void callback(const std::string& name) {
        // deliver() only queues the callback; the step after it runs the handler, so results can
        // be checked as soon as this returns.
        engine::HostBridge::deliver(name);
        step();
    }
    // Sets the clock rather than advancing it: at(29) after at(0) is 29 s past start, and a
    // negative value turns the clock back.
    void at(int64_t secondsAfterStart) { services->clock = start + secondsAfterStart; }
    HelperClass* helper() { return HelperClass::getInstance(); }

    // lastFullAdTime is reset to 0, so a first request at start passes the 30 s gate only because
    // the clock begins well past zero.
    int64_t start = 0;
};

// The calls are compared in order. loadSDKBox accounts for the first of the two banner rows, and
// initSDKBox, shareDone and setPackageName must add nothing, so the share stays last.
TEST_F(BridgeTest, EachOperationCallsItsHostMethodWithItsSignature) {
    HelperClass::loadSDKBox();
    HelperClass::showBannerAd();
    HelperClass::hideBannerAd();
    HelperClass::showAppOpenAd();
    HelperClass::showExitDialog();
    HelperClass::showRewardAd();
    HelperClass::showFullAd();
    HelperClass::openShareSheet("/data/Saved_Image.png");
    HelperClass::initSDKBox();
    HelperClass::shareDone();
    HelperClass::setPackageName();

    struct Expected { const char* method; const char* signature; };
    const Expected expected[] = {
        {"ShowAdmobBannerAdShow", "()V"}, {"ShowAdmobBannerAdShow", "()V"}, {"HideAdmobBannerAdShow", "()V"},
        {"showAppOpenAd", "()V"},         {"showExitPop", "()V"},           {"showAdmobRewardAd", "()Z"},
        {"showAdmobInterstitial", "()Z"}, {"sharePhoto", "(Ljava/lang/String;)V"},
    };
    // Fatal on a mismatch, because the loop below indexes expected by the number of recorded
    // calls.
    ASSERT_EQ(host->calls.size(), std::size(expected));
    for (size_t i = 0; i < host->calls.size(); ++i) {
        EXPECT_EQ(host->calls[i].className, AppActivityClassName);
        EXPECT_EQ(host->calls[i].method, expected[i].method);
        EXPECT_EQ(host->calls[i].signature, expected[i].signature);
    }
    ASSERT_EQ(host->calls.back().args.size(), 1u);
    EXPECT_EQ(host->calls.back().args[0], HostValue(std::string("/data/Saved_Image.png")));
}

// One spacing of two requests and the host calls expected in total, the first request included: 1
// means the second was refused, 2 that it went through.
struct Gate {
    int64_t gap;  // seconds between two requests after a shown interstitial
    int calls;
};

class GateTest : public BridgeTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(GateTest, OneInterstitialPerThirtySeconds) {
    at(0);
    HelperClass::showFullAd();
    EXPECT_EQ(helper()->lastFullAdTime, start);
    // The gap counts from the interstitial just shown. At 29 s the second request is refused, at
    // exactly 30 s it passes.
    at(GetParam().gap);
    HelperClass::showFullAd();
    EXPECT_EQ(host->count("showAdmobInterstitial"), GetParam().calls);
    // Every request is noted, shown or not.
    EXPECT_EQ(helper()->lastFullAdRequestTime, start + GetParam().gap);
}

// The values sit on both sides of the limit. With -5 the clock has gone back: the request is
// refused, yet the noted request time still becomes start - 5.
INSTANTIATE_TEST_SUITE_P(Gaps, GateTest,
                         ::testing::Values(Gate{0, 1}, Gate{29, 1}, Gate{30, 2}, Gate{31, 2}, Gate{-5, 1}));

TEST_F(BridgeTest, AnInterstitialNotShownRecordsNothingAndTheNextRequestTriesAgain) {
    // The host method exists but answers false, so the call is recorded while the interstitial
    // counts as not shown.
    host->results["showAdmobInterstitial"] = false;
    at(100);
    HelperClass::showFullAd();
    EXPECT_EQ(helper()->lastFullAdTime, 0);
    // Same second as the first request: had the failed one set lastFullAdTime, the gap would be 0
    // s and the count would stay at 1.
    HelperClass::showFullAd();
    EXPECT_EQ(host->count("showAdmobInterstitial"), 2);
}

TEST_F(BridgeTest, AMissingHostMethodIsSkipped) {
    // The recording host logs no call for a method listed as missing, and the absent interstitial
    // counts as not shown, so the gate stays open.
    host->missing = {"showAdmobInterstitial", "showExitPop"};
    at(100);
    HelperClass::showFullAd();
    HelperClass::showExitDialog();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(helper()->lastFullAdTime, 0);
}

TEST_F(BridgeTest, AClosedInterstitialBlocksRequestsForThirtySeconds) {
    at(1000);
    // Closing restarts the wait even though no request came before it: 1029 is 29 s after the
    // close and is refused, 1030 is 30 s after and passes.
    callback("whenCloseFullAd");
    EXPECT_EQ(helper()->lastFullAdTime, start + 1000);
    EXPECT_EQ(helper()->lastFullAdRequestTime, start + 1000);
    at(1029);
    HelperClass::showFullAd();
    EXPECT_EQ(host->count("showAdmobInterstitial"), 0);
    at(1030);
    HelperClass::showFullAd();
    EXPECT_EQ(host->count("showAdmobInterstitial"), 1);
}

TEST_F(BridgeTest, IsShowFullAdsNotesTheRequestAndTellsTheGate) {
    at(0);
    // Set directly, so that the host's call list stays empty and the last check can show that
    // asking the gate shows nothing.
    helper()->lastFullAdTime = start;
    at(29);
    EXPECT_FALSE(HelperClass::isShowFullAds());
    EXPECT_EQ(helper()->lastFullAdRequestTime, start + 29);
    // The request noted at 29 s does not prolong the wait, which runs from lastFullAdTime alone.
    at(30);
    EXPECT_TRUE(HelperClass::isShowFullAds());
    EXPECT_TRUE(host->calls.empty());
}

// A callback, the rewardResult it leaves (1 for success, 2 for failure or close) and whether the
// player gets a message box, which only the failure brings.
struct Reward {
    const char* callback;
    int result;
    bool messageBox;
};

class RewardTest : public BridgeTest, public ::testing::WithParamInterface<Reward> {};

TEST_P(RewardTest, TheHostsAnswerLandsOnTheNextFrame) {
    // The fixture already resets this to 0, so another value is needed to see showRewardAd() clear
    // it.
    helper()->rewardResult = -1;
    HelperClass::showRewardAd();
    EXPECT_EQ(helper()->rewardResult, 0);
    EXPECT_EQ(host->count("showAdmobRewardAd"), 1);

    // Delivered without callback(), which would step at once and hide the state between delivery
    // and the next frame.
    engine::HostBridge::deliver(GetParam().callback);
    EXPECT_EQ(helper()->rewardResult, 0);  // not before the main thread runs it
    step();
    EXPECT_EQ(helper()->rewardResult, GetParam().result);
    // Fatal, because the search below is dereferenced without a check and needs a box to be there.
    ASSERT_EQ(messageBoxes(), GetParam().messageBox ? 1 : 0);
    if (GetParam().messageBox) {
        auto box = std::find_if(services->entries.begin(), services->entries.end(),
                                [](auto& e) { return e.kind == "messagebox"; });
        EXPECT_EQ(box->a, "No Ads To Display");
        EXPECT_EQ(box->b, "Please Try After Sometime");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RewardTest,
                         ::testing::Values(Reward{"rewardAdSuccessCallback", 1, false},
                                           Reward{"rewardAdFailedCallback", 2, true},
                                           Reward{"rewardAdClose", 2, false}),
                         [](const auto& info) { return std::string(info.param.callback); });

struct VolumeCase {
    const char* callback;
    bool musicOn;
    float music, effects;  // after the callback, from 0.3 / 0.3
};

class VolumeTest : public BridgeTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, VolumeCallbacks) {
    const VolumeCase& v = GetParam();
    // The volumeOn and saveShareCallback handlers depend on this global, so it has to be set
    // before the callback runs.
    isMusicOn = v.musicOn;
    audio->setMusicVolume(0.3f);
    audio->setEffectsVolume(0.3f);
    callback(v.callback);
    EXPECT_FLOAT_EQ(audio->musicVolume(), v.music);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), v.effects);
}

// volumeOff gives the same levels whatever the music switch says. The other two raise the volumes
// only with music on; with it off both stay at 0.3.
INSTANTIATE_TEST_SUITE_P(Callbacks, VolumeTest,
                         ::testing::Values(VolumeCase{"volumeOff", true, 0, 0.001f},
                                           VolumeCase{"volumeOff", false, 0, 0.001f},
                                           VolumeCase{"volumeOn", true, 0.1f, 1.0f},
                                           VolumeCase{"volumeOn", false, 0.3f, 0.3f},
                                           VolumeCase{"saveShareCallback", true, 0.1f, 1.0f},
                                           VolumeCase{"saveShareCallback", false, 0.3f, 0.3f}));

TEST_F(BridgeTest, EveryNativeCallbackOfTheHostClassesIsAnswered) {
    std::vector<std::string> named;
    for (auto& c : HelperClass::hostNativeClasses())
        for (auto& n : c.callbacks) named.push_back(n);
    // The names are gathered class by class, while the registry's list is compared as a whole and
    // in order. A name declared but not registered, or the reverse, fails the test.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, eng->host().callbacks().names());
    EXPECT_EQ(HelperClass::hostNativeClasses().at(0).className, AppActivityClassName);
    EXPECT_EQ(HelperClass::hostNativeClasses().at(0).callbacks, std::vector<std::string>{"saveShareCallback"});
}

TEST_F(BridgeTest, AnUnknownCallbackChangesNothing) {
    // None of the reward callbacks writes 7, so a stray handler would show.
    helper()->rewardResult = 7;
    callback("noSuchCallback");
    EXPECT_EQ(helper()->rewardResult, 7);
}

TEST_F(BridgeTest, LinksOpenThroughTheSystem) {
    HelperClass::openRateLink();
    HelperClass::openMoreGames();
    HelperClass::openPrivacyPolicy();
    // Fatal before indexing; it also shows that opening a link leaves no other entry behind.
    ASSERT_EQ(services->entries.size(), 3u);
    EXPECT_EQ(services->entries[0].a, HelperClass::rateLink);
    EXPECT_EQ(services->entries[1].a, HelperClass::moreGamesLink);
    EXPECT_EQ(services->entries[2].a, HelperClass::privacyPolicyLink);
    for (auto& e : services->entries) EXPECT_EQ(e.kind, "link");
}

// Whole hours are dropped: 3725 s leaves 125 s, which is 02:05, and 3600 s wraps to 00:00.
TEST(SecondsToMinutes, MinutesAndSecondsOfTheHour) {
    const std::pair<long, const char*> cases[] = {
        {3725, "02:05"}, {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {3599, "59:59"}, {3600, "00:00"}, {7322, "02:02"},
    };
    for (auto& [seconds, text] : cases) EXPECT_EQ(HelperClass::getSecondsToMinuts(seconds), text) << seconds;
}

}  // namespace
