// Stand-in for android.os.Bundle, for the desktop checks of the host activities
// only (never shipped): the members they use, doing nothing.
package android.os;

public final class Bundle {}
