package org.telvarion.engine;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/**
 * How the stand-ins behave and what they saw: the calls made to them, one line each, and the
 * objects they made, so a test can show that none is left.
 */
public final class StandIns {
    public static final int VOICES_SPANISH = 0;
    public static final int VOICES_NONE = 1;
    public static final int VOICES_SPANISH_WITHOUT_COUNTRY = 2;

    private static volatile boolean failStartup;
    private static volatile int voices = VOICES_SPANISH;
    private static volatile String failing = "";
    private static volatile int startupMillis = 100;

    private static final List<String> calls = new ArrayList<>();
    private static final List<WeakReference<Object>> made = new ArrayList<>();

    private StandIns() {
    }

    public static synchronized void configure(boolean failStartup, int voices, String failing, int startupMillis) {
        StandIns.failStartup = failStartup;
        StandIns.voices = voices;
        StandIns.failing = failing;
        StandIns.startupMillis = startupMillis;
        calls.clear();
    }

    public static boolean failStartup() {
        return failStartup;
    }

    public static int voices() {
        return voices;
    }

    public static int startupMillis() {
        return startupMillis;
    }

    public static synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    /** Stand-in objects still reachable after the collector ran. */
    public static int alive() {
        for (int round = 0; round < 5; ++round) {
            System.gc();
            int count = 0;
            synchronized (StandIns.class) {
                made.removeIf(r -> r.get() == null);
                count = made.size();
            }
            if (count == 0) return 0;
            try {
                Thread.sleep(20);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        synchronized (StandIns.class) {
            return made.size();
        }
    }

    public static synchronized void record(String line) {
        calls.add(line.replace('\n', ' ').replace('\r', ' '));
    }

    /** A stand-in method or constructor starts: it fails when told to. */
    public static void enter(String name, Object self) {
        if (name.equals(failing)) throw new RuntimeException(name + " falla a propósito");
        if (self != null) {
            synchronized (StandIns.class) {
                made.add(new WeakReference<>(self));
            }
        }
    }
}
