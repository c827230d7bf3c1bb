// `fontdemo glyphs`: the glyphs the plugin's GlyphInfo reports for a text in
// one style, with their layout records and ideal and screen metrics.
#include <iomanip>
#include <stdexcept>
#include <vector>

#include "command.h"
#include "command_options.h"
#include "demo_layouts.h"
#include "demo_styles.h"
#include "json_writer.h"

namespace fontdemo {
namespace {

enum class Kind { Boolean, Integer, Single };

struct GlyphProperty {
  const char* name;
  Kind kind;
  bool inTable;  // shown as a column without --json
};

// In the order of ATSFontGlyphVXN's properties.
const GlyphProperty kProperties[] = {
    {"IdealValues", Kind::Boolean, false},
    {"ScreenValues", Kind::Boolean, false},
    {"IdealAdvanceX", Kind::Single, true},
    {"IdealAdvanceY", Kind::Single, false},
    {"IdealSideBearingX", Kind::Single, true},
    {"IdealSideBearingY", Kind::Single, false},
    {"IdealOtherSideBearingX", Kind::Single, false},
    {"IdealOtherSideBearingY", Kind::Single, false},
    {"ScreenDeviceAdvanceX", Kind::Single, true},
    {"ScreenDeviceAdvanceY", Kind::Single, false},
    {"ScreenTopLeftX", Kind::Single, false},
    {"ScreenTopLeftY", Kind::Single, false},
    {"ScreenHeight", Kind::Integer, true},
    {"ScreenWidth", Kind::Integer, true},
    {"ScreenSideBearingX", Kind::Single, false},
    {"ScreenSideBearingY", Kind::Single, false},
    {"ScreenOtherSideBearingX", Kind::Single, false},
    {"ScreenOtherSideBearingY", Kind::Single, false},
    {"DeltaY", Kind::Single, false},
    {"IdealX", Kind::Single, true},
    {"ScreenX", Kind::Integer, true},
    {"CaretX", Kind::Integer, false},
    {"CharIndex", Kind::Integer, true},
    {"GlyphID", Kind::Integer, true},
    {"LayoutFlags", Kind::Integer, false},
};

void writeJson(std::ostream& out, const std::vector<host::Object>& glyphs) {
  JsonWriter json(out);
  json.beginArray();
  for (const host::Object& glyph : glyphs) {
    json.beginObject();
    for (const GlyphProperty& p : kProperties) {
      json.key(p.name);
      const host::Value value = glyph.get(p.name);
      if (p.kind == Kind::Boolean) {
        json.value(value.asBoolean());
      } else if (p.kind == Kind::Integer) {
        json.value(value.asInteger());
      } else {
        json.value(static_cast<double>(value.asSingle()));
      }
    }
    json.endObject();
  }
  json.endArray();
  out << '\n';
}

void writeTable(std::ostream& out, const std::vector<host::Object>& glyphs) {
  out << std::right << std::setw(5) << "#";
  for (const GlyphProperty& p : kProperties) {
    if (p.inTable) out << std::setw(22) << p.name;
  }
  out << '\n';
  for (size_t i = 0; i < glyphs.size(); ++i) {
    out << std::setw(5) << i;
    for (const GlyphProperty& p : kProperties) {
      if (!p.inTable) continue;
      const host::Value value = glyphs[i].get(p.name);
      if (p.kind == Kind::Single) {
        out << std::setw(22) << std::fixed << std::setprecision(3) << value.asSingle();
      } else {
        out << std::setw(22) << value.asInteger();
      }
    }
    out << '\n';
  }
}

}  // namespace

int runGlyphs(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  if (args.words.empty() || args.words[0].rfind("-", 0) == 0) {
    throw std::invalid_argument("wants the TEXT first");
  }
  const std::string text = args.words[0];
  const Arguments options{std::vector<std::string>(args.words.begin() + 1, args.words.end())};
  requireKnownOptions(options, {"--json"}, {"--font", "--size"});
  const int32_t length = utf16Length(text);
  if (length == 0) throw std::invalid_argument("the TEXT is empty");

  host::Object style = newStyle(runtime);
  style.set("FontID", fontIDNamed(runtime, optionValue(options, "--font").value_or("DejaVu Sans")));
  requireSuccess(style, "FontID");
  const std::optional<std::string> size = optionValue(options, "--size");
  style.set("Size", size ? numberOption("--size", *size) : 12.0);
  requireSuccess(style, "Size");

  host::Object layout = layoutWithRuns(runtime, text, {{0, length, style}});
  const host::Value list = layout.call("GlyphInfo", {0, length, style, false, false});
  requireSuccess(layout, "GlyphInfo");
  std::vector<host::Object> glyphs;
  if (!list.isNil()) {
    host::Object glyphList = list.asObject();
    for (int32_t i = 0; i < glyphList.get("Count").asInteger(); ++i) {
      glyphs.push_back(glyphList.call("Item", {i}).asObject());
    }
  }
  if (options.flag("--json")) {
    writeJson(out, glyphs);
  } else {
    writeTable(out, glyphs);
  }
  return 0;
}

}  // namespace fontdemo
