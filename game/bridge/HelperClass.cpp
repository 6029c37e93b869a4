/*
 * Carries requests from the game to the host and the host's answers back. Outgoing calls go by
 * name through callHost, which looks up the signature in hostMethods. Answers arrive through the
 * callbacks that registerHostCallbacks installs, and these change volumes or record results in the
 * shared instance. That instance also holds the times that keep full-screen advertisements at
 * least 30 seconds apart.
 */
#include "game/bridge/HelperClass.h"

#include <cstdio>
#include <optional>

#include "engine/platform/engine.h"
#include "game/app/GameApp.h"

using engine::Engine;
using engine::HostValue;

// Written with slashes, the form in which JNI looks up classes.
const char* AppActivityClassName = "org/marigoldvows/journal/AppActivity";

namespace {
// A missing method is skipped silently: no value comes back.
std::optional<HostValue> callHost(const std::string& method, std::vector<HostValue> args = {}) {
    // Uses current() so that a call made without an engine ends quietly with no value.
    Engine* e = Engine::current();
    if (!e) return std::nullopt;
    // A method absent from the table never reaches the host, so a new one has to be added to
    // hostMethods before it can be called.
    for (const HelperClass::HostMethod& m : HelperClass::hostMethods())
        if (m.name == method) return e->host().callStatic(AppActivityClassName, m.name, m.signature, args);
    return std::nullopt;
}

// No value, a value of another type and a false all count as false, so callers need no check of
// their own.
bool boolResult(const std::optional<HostValue>& v) {
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

int64_t nowSeconds() { return Engine::get().system().now(); }

void openLink(const char* url) { Engine::get().system().openLink(url); }
}  // namespace

HelperClass* HelperClass::getInstance() {
    static HelperClass* instance = [] {
        auto made = engine::make<HelperClass>();
        // The local reference ends with this lambda. The extra one keeps the raw pointer returned
        // below valid.
        made->retain();  // kept for the whole process
        return made.get();
    }();
    return instance;
}

// Creates the shared instance early; later calls find it ready.
void HelperClass::initSDKBox() { getInstance(); }

void HelperClass::loadSDKBox() { callHost("ShowAdmobBannerAdShow"); }

void HelperClass::showFullAd() {
    HelperClass* h = getInstance();
    int64_t now = nowSeconds();
    h->lastFullAdRequestTime = now;
    // Times are whole seconds, so this is the same limit as in isShowFullAds: 29 seconds after the
    // last advertisement is refused, 30 is allowed. The request time is noted even for a refusal.
    if (now - h->lastFullAdTime <= 29) return;
    // A false result records nothing, so the next request tries again.
    if (boolResult(callHost("showAdmobInterstitial"))) h->lastFullAdTime = h->lastFullAdRequestTime;
}

void HelperClass::showAppOpenAd() { callHost("showAppOpenAd"); }

void HelperClass::showRewardAd() {
    // Cleared before the host is asked, so that an answer arriving during the call is not
    // overwritten. Afterwards 1 means success and 2 means failed or closed.
    getInstance()->rewardResult = 0;
    callHost("showAdmobRewardAd");
}

void HelperClass::showExitDialog() { callHost("showExitPop"); }

void HelperClass::openRateLink() { openLink(rateLink); }
void HelperClass::openMoreGames() { openLink(moreGamesLink); }
void HelperClass::openPrivacyPolicy() { openLink(privacyPolicyLink); }

void HelperClass::openShareSheet(const char* path) {
    // Building a std::string from a null pointer is undefined, so a null path is sent as an empty
    // string.
    callHost("sharePhoto", {std::string(path ? path : "")});
}

void HelperClass::showBannerAd() { callHost("ShowAdmobBannerAdShow"); }

void HelperClass::hideBannerAd() { callHost("HideAdmobBannerAdShow"); }

// Not a pure query: it also records the current time as the last request. It leaves lastFullAdTime
// alone, so asking does not prolong the wait.
bool HelperClass::isShowFullAds() {
    HelperClass* h = getInstance();
    int64_t now = nowSeconds();
    h->lastFullAdRequestTime = now;
    return now - h->lastFullAdTime >= 30;
}

void HelperClass::shareDone() { getInstance(); }

void HelperClass::setPackageName() { getInstance(); }

std::string HelperClass::getSecondsToMinuts(long seconds) {
    // Whole hours are dropped: 3725 leaves 125 and gives "02:05", and 3600 gives "00:00". The
    // precision of 2 supplies the leading zeros.
    long s = seconds % 3600;
    char text[48];
    std::snprintf(text, sizeof text, "%.2ld:%.2ld", s / 60, s % 60);
    return text;
}

// Advertisements and shares restore fixed volumes, not the switches' own.
void HelperClass::saveShareCallback() {
    getInstance();
    if (!isMusicOn) return;
    Engine::get().audio().setMusicVolume(0.1f);
    Engine::get().audio().setEffectsVolume(1.0f);
}

// Silences the player without touching isMusicOn, which volumeOn consults later.
void HelperClass::volumeOff() {
    getInstance();
    Engine::get().audio().setMusicVolume(0);
    Engine::get().audio().setEffectsVolume(0.001f);
}

void HelperClass::volumeOn() {
    getInstance();
    if (!isMusicOn) return;
    Engine::get().audio().setMusicVolume(0.1f);
    Engine::get().audio().setEffectsVolume(1.0f);
}

void HelperClass::rewardAdSuccess() { getInstance()->rewardResult = 1; }

void HelperClass::rewardAdFailed() {
    Engine::get().system().messageBox("No Ads To Display", "Please Try After Sometime");
    getInstance()->rewardResult = 2;
}

void HelperClass::rewardAdClose() { getInstance()->rewardResult = 2; }

// Restarts the 30 seconds from the moment of closing. An advertisement shown at 100 and closed at
// 140 holds back the next until 170, not 130.
void HelperClass::whenCloseFullAd() {
    HelperClass* h = getInstance();
    h->lastFullAdRequestTime = h->lastFullAdTime = nowSeconds();
}

// JNI signatures: ()V takes nothing and returns nothing, ()Z returns a boolean, and sharePhoto
// takes one string. callHost passes them on unchanged, so they must match the Java methods.
const std::vector<HelperClass::HostMethod>& HelperClass::hostMethods() {
    static const std::vector<HostMethod> methods = {
        {"ShowAdmobBannerAdShow", "()V"}, {"HideAdmobBannerAdShow", "()V"}, {"showAdmobInterstitial", "()Z"},
        {"showAdmobRewardAd", "()Z"},     {"showAppOpenAd", "()V"},         {"showExitPop", "()V"},
        {"sharePhoto", "(Ljava/lang/String;)V"},
    };
    return methods;
}

// Lists the native methods by the Java class that declares them. The seven names are the same ones
// registerHostCallbacks installs, and a name changed in one place must change in the other.
std::vector<engine::HostNativeClass> HelperClass::hostNativeClasses() {
    return {
        {AppActivityClassName, {"saveShareCallback"}},
        {adActivityClassName,
         {"volumeOff", "volumeOn", "rewardAdSuccessCallback", "rewardAdFailedCallback", "rewardAdClose",
          "whenCloseFullAd"}},
    };
}

// The strings are the names the host calls by, and two differ from the C++ methods:
// rewardAdSuccessCallback runs rewardAdSuccess, and rewardAdFailedCallback runs rewardAdFailed.
void HelperClass::registerHostCallbacks() {
    engine::HostCallbacks& cb = Engine::get().host().callbacks();
    cb.add("saveShareCallback", &HelperClass::saveShareCallback);
    cb.add("volumeOff", &HelperClass::volumeOff);
    cb.add("volumeOn", &HelperClass::volumeOn);
    cb.add("rewardAdSuccessCallback", &HelperClass::rewardAdSuccess);
    cb.add("rewardAdFailedCallback", &HelperClass::rewardAdFailed);
    cb.add("rewardAdClose", &HelperClass::rewardAdClose);
    cb.add("whenCloseFullAd", &HelperClass::whenCloseFullAd);
}
