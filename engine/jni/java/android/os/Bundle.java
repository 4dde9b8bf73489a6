package android.os;

import org.telvarion.engine.StandIns;

/** Stand-in of the platform's parameter bundle; the speech engine reads none of it. */
public class Bundle {
    public Bundle() {
        StandIns.enter("android.os.Bundle", this);
    }
}
