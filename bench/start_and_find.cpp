// One process's start: a host runtime, the plugin loaded, one font found by
// its full name, the way a program's first call meets the catalogue. Run it
// many times (bench/startup.sh does, with hyperfine) to see what starting
// costs with the fonts the configuration lists.
// Usage: start_and_find [--bundle PATH] [NAME]; prints the font's ID.
#include <host/host.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  std::string bundle = FONTSERVICES_BUNDLE_PATH;
  std::string name = "DejaVu Sans";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--bundle") == 0 && i + 1 < argc) {
      bundle = argv[++i];
    } else {
      name = argv[i];
    }
  }
  constexpr int kFullName = 4, kAnyCode = -1;
  host::Runtime runtime(host::Profile::modern());
  runtime.loadBundle(bundle);
  const int32_t font =
      runtime.callGlobal("ATSUFindFontFromNameVXN", {name, kFullName, kAnyCode, kAnyCode, kAnyCode})
          .asInteger();
  std::printf("%d\n", static_cast<int>(font));
  return font != 0 ? 0 : 1;
}
