// Lists the catalogue: every font with its PostScript name, then every font
// family. "list_fonts fonts" or "list_fonts families" lists one of the two.
#include <host/host.h>

#include <iostream>
#include <string>

namespace {

// The status that ends a walk of the catalogue.
constexpr int32_t kATSIterationCompleted = -980;

void listFonts(host::Runtime& rt) {
  host::Object fonts = rt.create("ATSFontIteratorVXN");
  fonts.set("Release", true);  // the iterator goes with the object
  int count = 0;
  for (host::Object font = fonts.call("NextFont").asObject(); !font.isNil();
       font = fonts.call("NextFont").asObject()) {
    std::cout << "font\t" << font.get("Name").asText() << '\t'
              << font.get("PostscriptName").asText() << '\n';
    ++count;
  }
  // The walk ends with kATSIterationCompleted; anything else cut it short.
  if (fonts.get("Lasterror").asInteger() != kATSIterationCompleted) {
    host::requireNoError(fonts, "NextFont");
  }
  std::cout << count << " fonts\n";
}

void listFamilies(host::Runtime& rt) {
  host::Object families = rt.create("ATSFontFamilyIteratorVXN");
  int count = 0;
  for (host::Object family = families.call("NextFontFamily").asObject(); !family.isNil();
       family = families.call("NextFontFamily").asObject()) {
    // Family names arrive as CFStringVXN objects, from the companion bundle.
    host::Object name = family.get("Name").asObject();
    std::cout << "family\t" << (name.isNil() ? "?" : name.get("Text").asText()) << '\n';
    ++count;
  }
  std::cout << count << " families\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  try {
    host::Runtime rt;
    rt.loadBundle(host::bundlePath("CFObjects.bundle"));
    rt.loadBundle(host::bundlePath("FontServices.bundle"));
    if (only.empty() || only == "fonts") listFonts(rt);
    if (only.empty() || only == "families") listFamilies(rt);
  } catch (const std::exception& error) {
    std::cerr << "list_fonts: " << error.what() << '\n';
    return 1;
  }
}
