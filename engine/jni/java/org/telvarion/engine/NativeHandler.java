package org.telvarion.engine;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

/** Sends the calls made to a proxy to the C++ handler registered under its id. */
final class NativeHandler implements InvocationHandler {
    private final long id;

    NativeHandler(long id) {
        this.id = id;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        // The object methods stay on this side: a proxy is equal only to itself.
        switch (method.getName()) {
            case "hashCode":
                if (args == null) return System.identityHashCode(proxy);
                break;
            case "equals":
                if (args != null && args.length == 1) return proxy == args[0];
                break;
            case "toString":
                if (args == null) return "NativeProxy#" + id;
                break;
            default:
                break;
        }
        return invoke0(id, method.getName(), args == null ? new Object[0] : args);
    }

    private static native Object invoke0(long id, String method, Object[] args);
}
