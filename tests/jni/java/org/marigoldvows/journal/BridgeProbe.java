// Test controls beside the real host activities: static methods with arguments
// and results of each kind for the bridge's own mechanics, one that throws, and
// the host's native callbacks fired by name, as a network's listeners would.
// Found by reflection, so a host that lost a callback fails the interface
// check, not this file's build.
package org.marigoldvows.journal;

public class BridgeProbe {
    public static boolean echo(boolean b) { return b; }
    public static int twice(int n) { return 2 * n; }
    public static String shout(String s) { return s.toUpperCase(); }
    public static void fails() { throw new IllegalStateException("host method failed"); }

    // Calls `static native void name()` of the slash-separated class `className`.
    public static void fire(String className, String name) throws ReflectiveOperationException {
        Class.forName(className.replace('/', '.')).getMethod(name).invoke(null);
    }
    // The same from a thread of the host's own, like its UI thread.
    public static void fireOnHostThread(String className, String name) throws InterruptedException {
        Thread t = new Thread(() -> {
            try {
                fire(className, name);
            } catch (ReflectiveOperationException e) {
                throw new IllegalStateException(e);
            }
        });
        t.start();
        t.join();
    }
}
