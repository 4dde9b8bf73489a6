package org.telvarion.engine;

/** The activity the app runs in, as the engine's own activity class offers it. */
public class EngineActivity extends android.app.Activity {
    public static final EngineActivity current = new EngineActivity();
}
