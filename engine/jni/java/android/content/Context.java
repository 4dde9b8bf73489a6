package android.content;

/** Stand-in of the platform's context: what a speech engine is built from. */
public class Context {
}
