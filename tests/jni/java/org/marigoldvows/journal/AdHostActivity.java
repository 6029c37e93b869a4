// A stand-in for the ad-hosting activity: its native callbacks only.
package org.marigoldvows.journal;

public class AdHostActivity {
    public static native void volumeOff();
    public static native void volumeOn();
    public static native void rewardAdSuccessCallback();
    public static native void rewardAdFailedCallback();
    public static native void rewardAdClose();
    public static native void whenCloseFullAd();
}
