// Fontconfig, loaded by pango the first time a text is measured, keeps its configuration for
// the life of the process and never frees it; the leak checker would fail every test that
// draws or measures a text. Read by the leak checker only in sanitizer builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
