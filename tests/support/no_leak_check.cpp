// Linked into sanitizer builds of tests that open a GL context: the GL driver keeps memory
// until the process ends, which the leak checker would report as ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
