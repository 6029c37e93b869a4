// A stand-in for the game's host activity with the same static methods and
// signatures, for the JNI bridge test: it notes every call and lets the test
// fire the native callbacks back.
package org.marigoldvows.journal;

public class AppActivity {
    private static final StringBuilder calls = new StringBuilder();
    private static boolean interstitialShown = true;
    private static boolean rewardStarted = true;

    private static void note(String call) {
        synchronized (calls) {
            calls.append(call).append('\n');
        }
    }

    public static void ShowAdmobBannerAdShow() { note("ShowAdmobBannerAdShow"); }
    public static void HideAdmobBannerAdShow() { note("HideAdmobBannerAdShow"); }
    public static boolean showAdmobInterstitial() { note("showAdmobInterstitial"); return interstitialShown; }
    public static boolean showAdmobRewardAd() { note("showAdmobRewardAd"); return rewardStarted; }
    public static void showAppOpenAd() { note("showAppOpenAd"); }
    public static void showExitPop() { note("showExitPop"); }
    public static void sharePhoto(String path) { note("sharePhoto " + path); }

    public static native void saveShareCallback();

    // ---- test controls ----
    public static String takeCalls() {
        synchronized (calls) {
            String s = calls.toString();
            calls.setLength(0);
            return s;
        }
    }
    public static void setResults(boolean interstitial, boolean reward) {
        interstitialShown = interstitial;
        rewardStarted = reward;
    }
    public static int twice(int n) { return 2 * n; }
    public static void fails() { throw new IllegalStateException("host method failed"); }

    // Calls a native callback by name, as the host does when an advert ends.
    public static void fire(String name) {
        switch (name) {
            case "saveShareCallback": saveShareCallback(); break;
            case "volumeOff": AdHostActivity.volumeOff(); break;
            case "volumeOn": AdHostActivity.volumeOn(); break;
            case "rewardAdSuccessCallback": AdHostActivity.rewardAdSuccessCallback(); break;
            case "rewardAdFailedCallback": AdHostActivity.rewardAdFailedCallback(); break;
            case "rewardAdClose": AdHostActivity.rewardAdClose(); break;
            case "whenCloseFullAd": AdHostActivity.whenCloseFullAd(); break;
            default: throw new IllegalArgumentException(name);
        }
    }
    // The same from a thread of the host's own, like its UI thread.
    public static void fireOnHostThread(String name) throws InterruptedException {
        Thread t = new Thread(() -> fire(name));
        t.start();
        t.join();
    }
}
