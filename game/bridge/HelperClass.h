// The one place that talks to the host activity: advertisements, the exit
// dialog, sharing, and the host's callbacks into the game. Also keeps the
// interstitial time gate and the result of the last rewarded video, which a
// waiting screen polls:
//
//   HelperClass::showRewardAd();            // then, every 1 s:
//   int r = HelperClass::getInstance()->rewardResult;  // 1 earned, 2 failed/closed
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"
#include "engine/scene/layer.h"

// Slash-separated class path of the host activity whose static methods we call.
extern const char* AppActivityClassName;

class HelperClass : public engine::Layer {
public:
    // The ad-hosting activity, home of most native callbacks.
    static constexpr const char* adActivityClassName = "org/marigoldvows/journal/AdHostActivity";
    // Links opened through the system.
    static constexpr const char* rateLink = "https://play.google.com/store/apps/details?id=org.marigoldvows.journal";
    static constexpr const char* moreGamesLink = "https://play.google.com/store/apps/developer?id=Marigold+Vows";
    static constexpr const char* privacyPolicyLink = "https://marigoldvows.org/privacy-policy.html";

    // Created on first use, never destroyed.
    static HelperClass* getInstance();

    // 0 requested and waiting, 1 reward earned, 2 failed or closed, -1 handled.
    int rewardResult = 0;
    // Seconds since the epoch.
    int64_t lastFullAdTime = 0;
    int64_t lastFullAdRequestTime = 0;

    // ---- called by the screens ----------------------------------------------------
    static void initSDKBox();
    static void loadSDKBox();
    // An interstitial, at most one within 30 s of the last one shown or closed.
    static void showFullAd();
    static void showAppOpenAd();
    static void showRewardAd();
    static void showExitDialog();
    static void openRateLink();
    static void openMoreGames();
    static void openPrivacyPolicy();

    // ---- offered, called by no screen ---------------------------------------------
    static void openShareSheet(const char* path);
    static void showBannerAd();
    static void hideBannerAd();
    static bool isShowFullAds();
    static void shareDone();
    static void setPackageName();
    // "MM:SS" of seconds modulo one hour: 3725 gives "02:05".
    static std::string getSecondsToMinuts(long seconds);

    // ---- the host's callbacks -------------------------------------------------------
    static void saveShareCallback();
    static void volumeOff();
    static void volumeOn();
    static void rewardAdSuccess();
    static void rewardAdFailed();
    static void rewardAdClose();
    static void whenCloseFullAd();

    // A static method of the host activity, by name and JNI type signature.
    struct HostMethod {
        std::string name, signature;
    };
    // Every host method the game calls: the only names it calls, with their signatures.
    static const std::vector<HostMethod>& hostMethods();
    // The host classes and their native callback names, for the platform glue.
    static std::vector<engine::HostNativeClass> hostNativeClasses();
    // Answers those callbacks through the running engine's host bridge.
    static void registerHostCallbacks();
};
