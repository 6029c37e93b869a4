// Stand-in for android.content.DialogInterface, for the desktop checks of the host activities
// only (never shipped): the members they use, doing nothing.
package android.content;

public interface DialogInterface {
    interface OnClickListener {
        void onClick(DialogInterface dialog, int which);
    }
}
