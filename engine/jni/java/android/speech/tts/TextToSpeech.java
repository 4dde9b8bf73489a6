package android.speech.tts;

import java.util.Locale;
import org.telvarion.engine.StandIns;

/**
 * Stand-in of the platform's speech engine: it binds on a thread of its own and calls onInit
 * from there, answers setLanguage as the configured voices allow, and "speaks" each utterance for
 * a short while, so isSpeaking behaves as on a phone. Every call is recorded.
 */
public class TextToSpeech {
    public interface OnInitListener {
        void onInit(int status);
    }

    public static final int SUCCESS = 0;
    public static final int ERROR = -1;
    public static final int QUEUE_FLUSH = 0;
    public static final int QUEUE_ADD = 1;
    public static final int LANG_AVAILABLE = 0;
    public static final int LANG_COUNTRY_AVAILABLE = 1;
    public static final int LANG_MISSING_DATA = -1;
    public static final int LANG_NOT_SUPPORTED = -2;

    private static final long MILLIS_PER_UTTERANCE = 40;

    private boolean bound;
    private boolean shutDown;
    private boolean hasLanguage;
    private long speakingUntil;

    public TextToSpeech(android.content.Context context, OnInitListener listener) {
        StandIns.enter("android.speech.tts.TextToSpeech", this);
        if (context == null || listener == null) throw new IllegalArgumentException("TextToSpeech necesita contexto y oyente");
        final int status = StandIns.failStartup() ? ERROR : SUCCESS;
        final int delay = StandIns.startupMillis();
        Thread binding = new Thread(() -> {
            try {
                Thread.sleep(delay);
            } catch (InterruptedException e) {
                return;
            }
            synchronized (this) {
                bound = status == SUCCESS && !shutDown;
            }
            StandIns.record("onInit " + status);
            listener.onInit(status);
        }, "tts-arranque");
        binding.setDaemon(true);
        binding.start();
    }

    public synchronized int setLanguage(Locale locale) {
        StandIns.enter("setLanguage", null);
        int result = answer(locale);
        if (result >= 0) hasLanguage = true;
        String tag = locale.getCountry().isEmpty() ? locale.getLanguage() : locale.getLanguage() + "_" + locale.getCountry();
        StandIns.record("setLanguage " + tag + " -> " + result);
        return result;
    }

    private static int answer(Locale locale) {
        if (!locale.getLanguage().equals("es")) return LANG_NOT_SUPPORTED;
        if (StandIns.voices() == StandIns.VOICES_NONE) return LANG_MISSING_DATA;
        String country = locale.getCountry();
        if (country.isEmpty()) return LANG_AVAILABLE;
        if (StandIns.voices() == StandIns.VOICES_SPANISH_WITHOUT_COUNTRY) return LANG_MISSING_DATA;
        if (country.equals("ES") || country.equals("CO") || country.equals("US") || country.equals("MX")) return LANG_COUNTRY_AVAILABLE;
        return LANG_AVAILABLE;
    }

    public synchronized int setSpeechRate(float rate) {
        StandIns.enter("setSpeechRate", null);
        StandIns.record(String.format(Locale.ROOT, "setSpeechRate %f", rate));
        return SUCCESS;
    }

    public synchronized int speak(CharSequence text, int queueMode, android.os.Bundle params, String utteranceId) {
        StandIns.enter("speak", null);
        String mode = queueMode == QUEUE_FLUSH ? " flush: " : queueMode == QUEUE_ADD ? " add: " : " ?: ";
        StandIns.record("speak " + utteranceId + mode + text);
        if (!bound || !hasLanguage || (queueMode != QUEUE_FLUSH && queueMode != QUEUE_ADD)) return ERROR;
        long now = System.nanoTime() / 1_000_000;
        long start = queueMode == QUEUE_FLUSH ? now : Math.max(now, speakingUntil);
        speakingUntil = start + MILLIS_PER_UTTERANCE;
        return SUCCESS;
    }

    public synchronized boolean isSpeaking() {
        StandIns.enter("isSpeaking", null);
        return System.nanoTime() / 1_000_000 < speakingUntil;
    }

    public synchronized int stop() {
        StandIns.enter("stop", null);
        StandIns.record("stop");
        speakingUntil = 0;
        return SUCCESS;
    }

    public synchronized void shutdown() {
        StandIns.enter("shutdown", null);
        StandIns.record("shutdown");
        shutDown = true;
        bound = false;
        speakingUntil = 0;
    }
}
