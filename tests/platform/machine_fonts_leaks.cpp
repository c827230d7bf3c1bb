// For the suites that run with the machine's own fonts: fontconfig leaks a
// little of what it parses from the machine's configuration (conf.d), once
// per process, which the leak checker is told of here. Whole stacks are
// unwound to find the parser under the allocation.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:FcInitLoadConfigAndFonts\n";
}

extern "C" const char* __lsan_default_options() {
  return "fast_unwind_on_malloc=0";
}
