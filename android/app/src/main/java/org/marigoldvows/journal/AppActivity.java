// The host activity: the static methods the game calls through JNI, by these
// exact names and signatures, and the share callback.
package org.marigoldvows.journal;

import android.app.AlertDialog;
import android.util.Log;

public class AppActivity extends AdHostActivity {
    public static native void saveShareCallback();

    @Override
    protected String[] getLibraries() {
        // libmain.so holds the engine and the game; its JNI_OnLoad starts the game.
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    public static void ShowAdmobBannerAdShow() { showBanner(); }

    public static void HideAdmobBannerAdShow() { hideBanner(); }

    public static boolean showAdmobInterstitial() { return showInterstitial(); }

    public static boolean showAdmobRewardAd() { return showRewarded(); }

    public static void showAppOpenAd() { showAppOpen(); }

    // The exit dialog of the back key on the home screen.
    public static void showExitPop() {
        final AdHostActivity activity = host;
        if (activity == null) return;
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity)
                .setMessage("Do you want to quit the game?")
                .setPositiveButton("Yes", (dialog, which) -> activity.finish())
                .setNegativeButton("No", null)
                .show());
    }

    // No screen shares; sharing is not set up in this build, so the share ends at once.
    public static void sharePhoto(String path) {
        Log.d("main", "sharePhoto " + path + ": sharing is not set up");
        saveShareCallback();
    }
}
