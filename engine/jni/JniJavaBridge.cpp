/*
 * Implements the bridge over JNI. An operation takes the calling thread's environment, turns its
 * arguments into Java objects and calls a static helper on the Java side; an object that comes
 * back is kept as a global reference under a numbered handle. In the other direction, Java threads
 * enter through one native function, which finds a proxy's gate by its id. The virtual machine and
 * the gate table belong to the process and are shared by its bridges, so a machine must be started
 * or adopted before anything else runs.
 */
#include "engine/jni/JniJavaBridge.h"

#include <jni.h>

#include <memory>
#include <mutex>
#include <utility>

#include "engine/java/JavaError.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

constexpr const char* kSupport = "org/telvarion/engine/JavaBridgeSupport";
constexpr const char* kStandIns = "org/telvarion/engine/StandIns";
constexpr const char* kHandler = "org/telvarion/engine/NativeHandler";

// Proxies' gates by id, for the native handler that Java threads call.
std::mutex& GatesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<int64_t, std::shared_ptr<JavaProxyGate>>& Gates() {
    static std::map<int64_t, std::shared_ptr<JavaProxyGate>> gates;
    return gates;
}
int64_t NextProxyId() {
    // Ids rise from 1 for the whole process, so a late call carrying the id of a destroyed bridge
    // finds no entry, not another proxy's gate.
    static int64_t last = 0;
    std::lock_guard lock(GatesMutex());
    return ++last;
}

JavaVM*& Vm() {
    // Null until StartVm or AdoptVm sets it. Env dereferences it without a test, so one of them
    // must come first.
    static JavaVM* vm = nullptr;
    return vm;
}

// The current thread's environment, attaching the thread when Java has not seen it yet.
JNIEnv* Env() {
    // An environment is valid only on its own thread, so it is looked up for each operation and
    // not stored.
    JNIEnv* env = nullptr;
    if (Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) == JNI_EDETACHED)
        Vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    return env;
}

std::string FromJava(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    // Text crosses as UTF-16 because JNI's byte strings use a modified UTF-8 that writes NUL and
    // characters beyond U+FFFF differently. The length counts UTF-16 units, so one emoji such as
    // U+1F600 takes two.
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Unicode::FromUtf16(units);
}

jstring ToJava(JNIEnv* env, std::string_view text) {
    const std::u16string units = Unicode::ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// A pending Java exception, cleared and thrown as a JavaError with its text.
void Check(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // Few JNI functions may be called while an exception is pending, so it is cleared before
    // toString is looked up and run.
    env->ExceptionClear();
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // toString can raise an exception of its own; a fixed text then stands in, and the clear that
    // follows removes that second exception.
    std::string what = env->ExceptionCheck() ? "excepción de Java" : FromJava(env, text);
    env->ExceptionClear();
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    throw JavaError(what);
}

// Local references made in a scope, deleted when it ends.
class Locals {
public:
    explicit Locals(JNIEnv* env) : env_(env) {}
    ~Locals() {
        // A thread that stays in native code does not get its local references freed by a return
        // to Java, so without this they would pile up with each operation.
        for (jobject o : made_) env_->DeleteLocalRef(o);
    }
    Locals(const Locals&) = delete;
    Locals& operator=(const Locals&) = delete;
    template <class T>
    T Keep(T local) {
        // Null is skipped, so a failed JNI call can be wrapped directly and checked afterwards.
        // The reference handed back must not be used once this object has gone.
        if (local) made_.push_back(local);
        return local;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> made_;
};

jclass Class(JNIEnv* env, Locals& locals, const char* name) {
    // JNI wants slashes in the name, as in java/lang/Object, unlike the dotted names that callers
    // of the bridge use. A failed lookup leaves an exception, which Check throws, so callers never
    // get a null class.
    jclass type = locals.Keep(env->FindClass(name));
    Check(env);
    return type;
}

jobject Boxed(JNIEnv* env, Locals& locals, const char* box, const char* signature, jvalue value) {
    jclass type = Class(env, locals, box);
    // The signature also says which member of the jvalue union is read: (I)Ljava/lang/Integer;
    // reads the int, so the caller must have set j.i. JNI itself does not verify the match.
    jmethodID valueOf = env->GetStaticMethodID(type, "valueOf", signature);
    jobject boxed = locals.Keep(env->CallStaticObjectMethodA(type, valueOf, &value));
    Check(env);
    return boxed;
}

// Java's value of one return: int, boolean, float, string or nothing.
JavaValue Unboxed(JNIEnv* env, Locals& locals, jobject value) {
    // Java null becomes the empty value, the same result as for nothing returned.
    if (!value) return {};
    auto is = [&](const char* name) { return env->IsInstanceOf(value, Class(env, locals, name)); };
    auto get = [&](const char* name, const char* method, const char* signature) {
        return env->GetMethodID(Class(env, locals, name), method, signature);
    };
    if (is("java/lang/Integer")) return static_cast<int32_t>(env->CallIntMethod(value, get("java/lang/Integer", "intValue", "()I")));
    if (is("java/lang/Boolean"))
        return env->CallBooleanMethod(value, get("java/lang/Boolean", "booleanValue", "()Z")) == JNI_TRUE;
    if (is("java/lang/Float")) return static_cast<float>(env->CallFloatMethod(value, get("java/lang/Float", "floatValue", "()F")));
    if (is("java/lang/String")) return FromJava(env, static_cast<jstring>(value));
    // Numbers of other kinds end here too: a Long or a Double is not converted.
    throw JavaError("El bridge no devuelve objetos de Java desde una llamada");
}


// Entry point for Java's calls to proxies, run on whichever thread Java calls from. Java gets null
// on every normal return, whether or not the call reached a handler, so no result travels back
// through a proxy.
jobject JNICALL Invoke(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args) {
    std::shared_ptr<JavaProxyGate> gate;
    {
        // The lock covers only the lookup. The copied shared_ptr keeps the gate alive if the
        // bridge is destroyed meanwhile, and a handler that creates another proxy can take this
        // mutex without deadlock.
        std::lock_guard lock(GatesMutex());
        auto it = Gates().find(id);
        if (it != Gates().end()) gate = it->second;
    }
    if (!gate) return nullptr;  // its bridge is gone
    // A C++ exception must not unwind into Java's frames, so a JavaError stops here, including one
    // thrown by the handler itself.
    try {
        Locals locals(env);
        std::vector<JavaValue> values;
        // A null array counts as no arguments.
        const jsize count = args ? env->GetArrayLength(args) : 0;
        for (jsize i = 0; i < count; ++i) values.push_back(Unboxed(env, locals, locals.Keep(env->GetObjectArrayElement(args, i))));
        gate->Invoke(FromJava(env, method), values);
    } catch (const JavaError&) {
        // An argument of a kind the bridge does not carry: the call cannot reach C++.
    }
    return nullptr;
}

void RegisterHandler(JNIEnv* env, Locals& locals);

void StartVm(const std::string& classPath) {
    // A later bridge reuses the running machine, and its class path is then ignored.
    if (Vm()) return;
    JavaVMInitArgs init{};
    // Kept in a named variable because the option below points into its buffer until the machine
    // has been created.
    std::string path = "-Djava.class.path=" + classPath;
    // -Xrs makes the machine leave signals such as SIGINT to the host program, and headless mode
    // lets AWT classes load without a display.
    JavaVMOption options[] = {{path.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("-Djava.awt.headless=true"), nullptr}};
    init.version = JNI_VERSION_10;
    init.nOptions = 3;
    init.options = options;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&Vm(), reinterpret_cast<void**>(&env), &init) != JNI_OK) {
        // Put back to null so that a later attempt does not take the early return above.
        Vm() = nullptr;
        throw JavaError("No se pudo iniciar la máquina virtual de Java");
    }
    Locals locals(env);
    RegisterHandler(env, locals);
}

void RegisterHandler(JNIEnv* env, Locals& locals) {
    // The signature reads long, String, Object[] and returns Object, matching Invoke's parameters
    // after the environment and the class. It has to agree with the Java declaration of invoke0,
    // or registration fails.
    JNINativeMethod native{const_cast<char*>("invoke0"),
                           const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
                           reinterpret_cast<void*>(&Invoke)};
    env->RegisterNatives(Class(env, locals, kHandler), &native, 1);
    Check(env);
}

} // namespace

// The boxing of arguments and the calls into JavaBridgeSupport.
class JniCalls {
public:
    // Lends the global reference stored for a handle; it must not be given to Locals, which would
    // delete it as a local one. A released handle and Null both throw, since neither has an entry.
    static jobject Ref(const JniJavaBridge& bridge, JavaHandle handle) {
        auto it = bridge.refs_.find(handle);
        if (it == bridge.refs_.end()) throw JavaError("Referencia Java no válida");
        return static_cast<jobject>(it->second);
    }
    static jobjectArray Arguments(const JniJavaBridge& bridge, JNIEnv* env, Locals& locals,
                                  std::span<const JavaValue> args) {
        jobjectArray array = locals.Keep(env->NewObjectArray(static_cast<jsize>(args.size()),
                                                             Class(env, locals, "java/lang/Object"), nullptr));
        Check(env);
        for (size_t i = 0; i < args.size(); ++i) {
            // Elements of an Object[] must be objects, so primitives are boxed: the arguments 3
            // and true arrive as an Integer and a Boolean.
            jobject value = std::visit(
                [&](const auto& v) -> jobject {
                    using V = std::decay_t<decltype(v)>;
                    jvalue j{};
                    if constexpr (std::is_same_v<V, std::monostate>) {
                        return nullptr;
                    } else if constexpr (std::is_same_v<V, bool>) {
                        j.z = v ? JNI_TRUE : JNI_FALSE;
                        return Boxed(env, locals, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", j);
                    } else if constexpr (std::is_same_v<V, int32_t>) {
                        j.i = v;
                        return Boxed(env, locals, "java/lang/Integer", "(I)Ljava/lang/Integer;", j);
                    } else if constexpr (std::is_same_v<V, float>) {
                        j.f = v;
                        return Boxed(env, locals, "java/lang/Float", "(F)Ljava/lang/Float;", j);
                    } else if constexpr (std::is_same_v<V, std::string>) {
                        return locals.Keep(ToJava(env, v));
                    } else {
                        // Null is tested first because Ref would throw for it; like the empty
                        // value, it reaches Java as null.
                        return v == JavaHandle::Null ? nullptr : Ref(bridge, v);
                    }
                },
                args[i]);
            env->SetObjectArrayElement(array, static_cast<jsize>(i), value);
        }
        return array;
    }
    // A static method of JavaBridgeSupport returning an object (a local reference), or the Java
    // exception it raised.
    static jobject Support(JNIEnv* env, Locals& locals, const char* method, const char* signature, const jvalue* args) {
        jclass support = Class(env, locals, kSupport);
        jmethodID id = env->GetStaticMethodID(support, method, signature);
        // Checked before the call, because a failed lookup gives a null method id that must not be
        // called with.
        Check(env);
        jobject result = locals.Keep(env->CallStaticObjectMethodA(support, id, args));
        Check(env);
        return result;
    }
    // A local reference is bound to its thread and is deleted with its Locals, so a global one is
    // taken for the handle. The local one still belongs to the caller.
    static JavaHandle Keep(JniJavaBridge& bridge, JNIEnv* env, jobject local) {
        if (!local) return JavaHandle::Null;
        const auto handle = static_cast<JavaHandle>(++bridge.lastHandle_);
        bridge.refs_.emplace(handle, env->NewGlobalRef(local));
        return handle;
    }
};

JniJavaBridge::JniJavaBridge(const std::string& classPath) { StartVm(classPath); }

void JniJavaBridge::AdoptVm(void* javaVm) {
    // Run before a bridge is constructed, this makes StartVm return at once, so no second machine
    // is started.
    Vm() = static_cast<JavaVM*>(javaVm);
    JNIEnv* env = Env();
    Locals locals(env);
    RegisterHandler(env, locals);
}

JniJavaBridge::~JniJavaBridge() {
    JNIEnv* env = Env();
    // Dropping these references does not end proxies that Java still holds. Erasing their ids
    // below makes later calls from them find no gate and return null.
    for (const auto& [handle, ref] : refs_) env->DeleteGlobalRef(static_cast<jobject>(ref));
    std::lock_guard lock(GatesMutex());
    for (int64_t id : proxies_) Gates().erase(id);
}

std::string JniJavaBridge::StandInsJar() { return TELVARION_STANDINS_JAR; }

JavaHandle JniJavaBridge::DoFindClass(std::string_view className) {
    JNIEnv* env = Env();
    Locals locals(env);
    jvalue name{};
    name.l = locals.Keep(ToJava(env, className));
    return JniCalls::Keep(*this, env, JniCalls::Support(env, locals, "findClass", "(Ljava/lang/String;)Ljava/lang/Class;", &name));
}

JavaHandle JniJavaBridge::DoGetStaticObject(JavaHandle javaClass, std::string_view field) {
    JNIEnv* env = Env();
    Locals locals(env);
    jvalue args[2];
    // Throws before anything is asked of Java when the class handle is not live.
    args[0].l = JniCalls::Ref(*this, javaClass);
    args[1].l = locals.Keep(ToJava(env, field));
    return JniCalls::Keep(*this, env,
                          JniCalls::Support(env, locals, "getStatic", "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/Object;", args));
}

JavaHandle JniJavaBridge::DoNewObject(std::string_view className, std::span<const JavaValue> arguments) {
    JNIEnv* env = Env();
    Locals locals(env);
    jvalue args[2];
    args[0].l = locals.Keep(ToJava(env, className));
    args[1].l = JniCalls::Arguments(*this, env, locals, arguments);
    return JniCalls::Keep(
        *this, env, JniCalls::Support(env, locals, "create", "(Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;", args));
}

JavaValue JniJavaBridge::DoCall(JavaHandle object, std::string_view method, std::span<const JavaValue> arguments) {
    JNIEnv* env = Env();
    Locals locals(env);
    // Filled in the order the signature lists them: the target object, the method's name, then the
    // boxed arguments as one array.
    jvalue args[3];
    args[0].l = JniCalls::Ref(*this, object);
    args[1].l = locals.Keep(ToJava(env, method));
    args[2].l = JniCalls::Arguments(*this, env, locals, arguments);
    jobject result =
        JniCalls::Support(env, locals, "call", "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;", args);
    // A string is copied out here, before the local references are deleted at the end of the
    // scope.
    return Unboxed(env, locals, result);
}

JavaHandle JniJavaBridge::DoNewProxy(std::string_view interfaceName, std::shared_ptr<JavaProxyGate> gate) {
    JNIEnv* env = Env();
    Locals locals(env);
    const int64_t id = NextProxyId();
    {
        std::lock_guard lock(GatesMutex());
        // Entered before the Java proxy exists, so even its first call finds the gate.
        Gates()[id] = std::move(gate);
    }
    // Noted before the call into Java, so the destructor still removes the gate's entry if making
    // the proxy throws.
    proxies_.push_back(id);
    jvalue args[2];
    args[0].l = locals.Keep(ToJava(env, interfaceName));
    // Java receives a number and no C++ pointer, so a proxy that outlives the bridge holds nothing
    // that can dangle.
    args[1].j = id;
    return JniCalls::Keep(*this, env, JniCalls::Support(env, locals, "proxy", "(Ljava/lang/String;J)Ljava/lang/Object;", args));
}

bool JniJavaBridge::DoRelease(JavaHandle handle) {
    auto it = refs_.find(handle);
    if (it == refs_.end()) return false;
    Env()->DeleteGlobalRef(static_cast<jobject>(it->second));
    // For a proxy, the entry in the gate table stays until the bridge is destroyed, so late calls
    // still reach the closed gate and are counted as dropped.
    refs_.erase(it);
    return true;
}

void JniJavaBridge::ConfigureStandIns(const DesktopSpeechOptions& options) {
    JNIEnv* env = Env();
    Locals locals(env);
    jclass standIns = Class(env, locals, kStandIns);
    jmethodID configure = env->GetStaticMethodID(standIns, "configure", "(ZILjava/lang/String;I)V");
    Check(env);
    // Follows the signature (ZILjava/lang/String;I)V: boolean, int, String, int. Each slot must be
    // set through the matching union member.
    jvalue args[4];
    args[0].z = options.failStartup ? JNI_TRUE : JNI_FALSE;
    args[1].i = static_cast<jint>(options.voices);
    args[2].l = locals.Keep(ToJava(env, options.failing));
    args[3].i = static_cast<jint>(options.startup.count());
    env->CallStaticVoidMethodA(standIns, configure, args);
    Check(env);
}

std::vector<std::string> JniJavaBridge::CallLog() {
    JNIEnv* env = Env();
    Locals locals(env);
    jclass standIns = Class(env, locals, kStandIns);
    jmethodID calls = env->GetStaticMethodID(standIns, "calls", "()[Ljava/lang/String;");
    auto array = locals.Keep(static_cast<jobjectArray>(env->CallStaticObjectMethod(standIns, calls)));
    // Has to come before the length is read, since a call that raised an exception leaves no
    // usable array.
    Check(env);
    std::vector<std::string> lines;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i)
        lines.push_back(FromJava(env, locals.Keep(static_cast<jstring>(env->GetObjectArrayElement(array, i)))));
    return lines;
}

int JniJavaBridge::StandInsAlive() {
    JNIEnv* env = Env();
    Locals locals(env);
    jclass standIns = Class(env, locals, kStandIns);
    jmethodID alive = env->GetStaticMethodID(standIns, "alive", "()I");
    const jint count = env->CallStaticIntMethod(standIns, alive);
    // The count means nothing if Java raised an exception, so this throws before it can be
    // returned.
    Check(env);
    return count;
}

} // namespace engine
