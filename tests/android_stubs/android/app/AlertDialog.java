// Stand-in for android.app.AlertDialog, for the desktop checks of the host activities
// only (never shipped): the members they use, doing nothing.
package android.app;

import android.content.Context;
import android.content.DialogInterface;

public class AlertDialog implements DialogInterface {
    protected AlertDialog(Context context) {}

    public static class Builder {
        private final Context context;

        public Builder(Context context) { this.context = context; }

        public Builder setMessage(CharSequence message) { return this; }

        public Builder setPositiveButton(CharSequence text, DialogInterface.OnClickListener listener) { return this; }

        public Builder setNegativeButton(CharSequence text, DialogInterface.OnClickListener listener) { return this; }

        public AlertDialog show() { return new AlertDialog(context); }
    }
}
