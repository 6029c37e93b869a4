// The ad-hosting activity: where an advertising network lives, and the native
// callbacks that tell the game how an advertisement went.
//
// No advertising network is configured in this build, so nothing is shown and
// each request ends as if the player had closed the advert at once: an
// interstitial or app-open ad answers with whenCloseFullAd, and a rewarded
// video counts as watched (rewardAdSuccessCallback), so every locked item,
// henna design and backdrop can still be unlocked.
//
// To plug a network in, create its banner, interstitial, rewarded and app-open
// units in onCreate and replace the five methods under "Advertising network"
// below; from the network's listeners call volumeOff() when a full-screen ad
// opens, volumeOn() and whenCloseFullAd() when it closes,
// rewardAdSuccessCallback() when a reward is earned, rewardAdFailedCallback()
// when no video can be shown and rewardAdClose() when a video is closed
// without reward.
package org.marigoldvows.journal;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

public class AdHostActivity extends SDLActivity {
    // Native callbacks into the game; the game applies them on its own thread.
    public static native void volumeOff();
    public static native void volumeOn();
    public static native void rewardAdSuccessCallback();
    public static native void rewardAdFailedCallback();
    public static native void rewardAdClose();
    public static native void whenCloseFullAd();

    // The running activity, for the static methods the game calls.
    protected static AdHostActivity host;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        host = this;
    }

    @Override
    protected void onDestroy() {
        if (host == this) host = null;
        super.onDestroy();
    }

    // ---- Advertising network ----------------------------------------------------

    static void showBanner() {}

    static void hideBanner() {}

    // True when an interstitial was shown.
    static boolean showInterstitial() {
        whenCloseFullAd();
        return true;
    }

    static void showAppOpen() { whenCloseFullAd(); }

    // True when a rewarded video started; its outcome follows as a callback.
    static boolean showRewarded() {
        rewardAdSuccessCallback();
        return true;
    }
}
