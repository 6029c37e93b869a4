// Stand-in for android.content.Context, for the desktop checks of the host activities
// only (never shipped): the members they use, doing nothing.
package android.content;

public abstract class Context {}
