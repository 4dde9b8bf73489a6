// A Java VM inside a sanitized test: the VM takes faults on purpose (its null checks and
// safepoints) and keeps allocations of its own until the process ends. The sanitizers leave its
// signals to it and do not report its memory; our own leaks still fail the test.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
// The JDK's own libraries (the VM, and the zip reading of its class path) only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:Java_java_util_zip_\nleak:inflateInit2_\n";
}
