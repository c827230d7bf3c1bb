// Writes the outline of a character's glyph as an SVG file:
//   glyph_outline [FONT [CHARACTER [OUT.svg]]]   (DejaVu Sans, "g", glyph.svg)
// The glyph is found by laying the character out; its outline arrives as
// events of an ATSPathEventsVXN object, in points, y growing downwards as in
// SVG.
#include <host/host.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr double kSize = 200.0;  // points
constexpr double kMargin = 10.0;

// The bounds of every point the outline passes, control points included.
struct Bounds {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  void add(double x, double y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

int32_t utf16Length(const std::string& utf8) {
  int32_t units = 0;
  for (unsigned char byte : utf8) {
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// The glyph ATSUI lays the character out with, in the style's font.
int32_t glyphOf(host::Runtime& rt, host::Object& style, const std::string& character) {
  const int32_t length = utf16Length(character);
  const int32_t styleHandle = style.get("Handle").asInteger();
  host::Object runLengths = rt.makeMemoryBlock(4), styles = rt.makeMemoryBlock(4);
  std::memcpy(runLengths.memoryBlockData(), &length, 4);
  std::memcpy(styles.memoryBlockData(), &styleHandle, 4);
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  layout.call("CreateTextLayoutWithText", {character, 0, length, length, 1, runLengths, styles});
  host::requireNoError(layout, "CreateTextLayoutWithText");
  host::Object glyphs =
      layout.call("GlyphInfo", {0, length, host::Value(), false, false}).asObject();
  host::requireNoError(layout, "GlyphInfo");
  return glyphs.call("Item", {0}).asObject().get("GlyphID").asInteger();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fontName = argc > 1 ? argv[1] : "DejaVu Sans";
  const std::string character = argc > 2 ? argv[2] : "g";
  const std::string out = argc > 3 ? argv[3] : "glyph.svg";
  try {
    host::Runtime rt;
    rt.loadBundle(host::bundlePath("FontServices.bundle"));
    host::Object font = rt.callGlobal("ATSFontFindFromNameVXN", {fontName}).asObject();
    if (font.isNil()) throw host::HostError("no font named " + fontName);

    host::Object style = rt.create("ATSUStyleVXN");
    style.call("Create");
    style.set("FontID", font.get("Handle"));  // a font's Handle is its ATSUI font ID
    style.set("Size", kSize);
    host::requireNoError(style, "Size");
    const int32_t glyph = glyphOf(rt, style, character);

    std::ostringstream path;
    Bounds bounds;
    int contours = 0;
    host::Object events = rt.create("ATSPathEventsVXN");
    auto point = [&](const std::vector<host::Value>& args, size_t i) {
      const double x = args[i].asDouble(), y = args[i + 1].asDouble();
      bounds.add(x, y);
      path << x << ' ' << y << ' ';
    };
    events.on("CubicMoveTo", [&](host::Object&, const std::vector<host::Value>& args) {
      path << 'M';
      point(args, 0);
      ++contours;
      return host::Value(0);
    });
    events.on("CubicLineTo", [&](host::Object&, const std::vector<host::Value>& args) {
      path << 'L';
      point(args, 0);
      return host::Value(0);
    });
    events.on("CubicCurveTo", [&](host::Object&, const std::vector<host::Value>& args) {
      path << 'C';
      for (size_t i = 0; i < 6; i += 2) point(args, i);
      return host::Value(0);
    });
    events.on("CubicClosePath", [&](host::Object&, const std::vector<host::Value>&) {
      path << "Z ";
      return host::Value(0);
    });
    const int32_t status = style.call("GlyphGetCubicPaths", {events, glyph}).asInteger();
    if (status != 0) throw host::HostError("no outline: " + host::describeStatus(status));
    if (contours == 0) bounds = {0, 0, 0, 0};  // a space: an empty picture

    std::ofstream svg(out);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << bounds.left - kMargin << ' '
        << bounds.top - kMargin << ' ' << bounds.right - bounds.left + 2 * kMargin << ' '
        << bounds.bottom - bounds.top + 2 * kMargin << "\">\n  <path d=\"" << path.str()
        << "\" fill=\"black\"/>\n</svg>\n";
    if (!svg.flush()) throw host::HostError("cannot write " + out);
    std::cout << "glyph " << glyph << " of " << font.get("Name").asText() << ": " << contours
              << " contours, written to " << out << '\n';
  } catch (const std::exception& error) {
    std::cerr << "glyph_outline: " << error.what() << '\n';
    return 1;
  }
}
