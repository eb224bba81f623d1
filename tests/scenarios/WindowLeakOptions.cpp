// The window tests run Mesa's GL driver in this process; what it keeps to the end, after it is
// unloaded, cannot be told from our leaks under the leak checker, so this binary checks every
// other error. The headless scenarios check our leaks.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
