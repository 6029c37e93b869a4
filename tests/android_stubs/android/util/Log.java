// Stand-in for android.util.Log, for the desktop checks of the host activities
// only (never shipped): the members they use, doing nothing.
package android.util;

public final class Log {
    private Log() {}

    public static int d(String tag, String msg) { return 0; }
}
