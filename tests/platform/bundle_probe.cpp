// A loadable module that bundle tests place inside bundle directories.
extern "C" __attribute__((visibility("default"))) int BundleProbeAnswer(void) {
  return 42;
}
