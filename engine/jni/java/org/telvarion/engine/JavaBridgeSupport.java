package org.telvarion.engine;

import java.lang.reflect.Constructor;
import java.lang.reflect.Executable;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * What the native bridge asks of the Java side, by name: classes by their dotted names, static
 * fields, and constructors and methods chosen by the arguments given (boxed), as reflection allows.
 * An exception of the called code reaches the bridge as itself, not wrapped.
 */
public final class JavaBridgeSupport {
    private JavaBridgeSupport() {
    }

    public static Class<?> findClass(String name) throws ClassNotFoundException {
        return Class.forName(name);
    }

    public static Object getStatic(Class<?> type, String field) throws ReflectiveOperationException {
        return type.getField(field).get(null);
    }

    public static Object create(String className, Object[] args) throws Throwable {
        Class<?> type = Class.forName(className);
        for (Constructor<?> c : type.getConstructors()) {
            if (accepts(c, args)) return unwrap(() -> c.newInstance(args));
        }
        throw new NoSuchMethodException(className + " no tiene un constructor para esos argumentos");
    }

    public static Object call(Object target, String name, Object[] args) throws Throwable {
        for (Method m : target.getClass().getMethods()) {
            if (m.getName().equals(name) && accepts(m, args)) return unwrap(() -> m.invoke(target, args));
        }
        throw new NoSuchMethodException(target.getClass().getName() + "." + name + " no acepta esos argumentos");
    }

    public static Object proxy(String interfaceName, long id) throws ClassNotFoundException {
        Class<?> type = Class.forName(interfaceName);
        return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, new NativeHandler(id));
    }

    private interface Call {
        Object run() throws ReflectiveOperationException;
    }

    private static Object unwrap(Call call) throws Throwable {
        try {
            return call.run();
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    private static boolean accepts(Executable e, Object[] args) {
        Class<?>[] types = e.getParameterTypes();
        if (types.length != args.length) return false;
        for (int i = 0; i < types.length; ++i) {
            if (!fits(types[i], args[i])) return false;
        }
        return true;
    }

    private static boolean fits(Class<?> type, Object value) {
        if (value == null) return !type.isPrimitive();
        if (type == int.class) return value instanceof Integer;
        if (type == float.class) return value instanceof Float;
        if (type == boolean.class) return value instanceof Boolean;
        return type.isInstance(value);
    }
}
