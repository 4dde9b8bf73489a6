package android.app;

/** Stand-in of the platform's activity. */
public class Activity extends android.content.Context {
}
