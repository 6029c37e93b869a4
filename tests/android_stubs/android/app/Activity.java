// Stand-in for android.app.Activity, for the desktop checks of the host activities
// only (never shipped): the members they use, doing nothing.
package android.app;

import android.content.Context;
import android.os.Bundle;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    public final void runOnUiThread(Runnable action) { action.run(); }

    public void finish() {}
}
