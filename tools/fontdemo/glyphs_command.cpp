// `fontdemo glyphs`: the glyphs the plugin's GlyphInfo reports for a text in
// one style, with their layout records and ideal and screen metrics.
#include <vector>

#include "checked_calls.h"
#include "command.h"
#include "demo_layouts.h"
#include "demo_styles.h"
#include "font_options.h"
#include "json_writer.h"
#include "option_values.h"
#include "text_input.h"
#include "text_table.h"

namespace fontdemo {
namespace {

// Says which accessor reads a property's value: asBoolean, asInteger or asSingle.
enum class Kind { Boolean, Integer, Single };

// One row drives both outputs: name is the property asked of the glyph and also the JSON key or
// the column heading, and kind must match the property's type, since it picks the accessor.
struct GlyphProperty {
  const char* name;
  Kind kind;
  bool common;  // a column of the table without --all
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

// Writes one object for each glyph with the full set of properties, common or not, so --all
// changes nothing here. No glyphs gives an empty array.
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
}

void writeTable(std::ostream& out, const std::vector<host::Object>& glyphs, bool all) {
  // Pointers into kProperties, which lives as long as the program; headings and cells both walk
  // this list, so they keep the same order and number.
  std::vector<const GlyphProperty*> columns;
  for (const GlyphProperty& p : kProperties) {
    if (all || p.common) columns.push_back(&p);
  }
  std::vector<std::string> headings{"#"};
  for (const GlyphProperty* p : columns) headings.push_back(p->name);
  TextTable table(headings,
                  std::vector<TextTable::Align>(headings.size(), TextTable::Align::Right));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    std::vector<std::string> cells{std::to_string(i)};
    for (const GlyphProperty* p : columns) {
      const host::Value value = glyphs[i].get(p->name);
      if (p->kind == Kind::Single) {
        cells.push_back(decimalText(value.asSingle()));
      } else if (p->kind == Kind::Boolean) {
        cells.push_back(value.asBoolean() ? "true" : "false");
      } else {
        cells.push_back(std::to_string(value.asInteger()));
      }
    }
    table.addRow(cells);
  }
  table.print(out);
}

// Builds one style and one layout for the text, collects the glyph objects GlyphInfo gives, and
// hands them to one of the two writers. The result is 0 whenever it returns; text that is not
// UTF-8 leaves by utf16Length's exception before a style is made.
int runGlyphs(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const std::string text = inputText(line);
  const int32_t length = utf16Length(text);
  const std::optional<std::string> size = line.value("--size");

  host::Object style = newStyle(runtime);
  const int32_t font = chosenFont(runtime, line, line.value("--font"), "DejaVu Sans");
  setChecked(style, "FontID", font);
  // Without --size the style is 12 points and numberIn is not called.
  setChecked(style, "Size", size ? numberIn("--size", *size, 0.1, 32767) : 12.0);
  if (line.has("--bold")) setChecked(style, "Bold", true);
  if (line.has("--italic")) setChecked(style, "Italic", true);

  // A single run from 0 to length meets the rule that the runs cover the whole text; length counts
  // UTF-16 units, so a euro sign adds 1 though it takes 3 bytes in UTF-8.
  host::Object layout = layoutWithRuns(runtime, text, {{0, length, style}});
  setChecked(layout, "TransientFontMatching", !line.has("--no-fallback"));
  const host::Value list = callChecked(layout, "GlyphInfo", {0, length, style, false, false});
  std::vector<host::Object> glyphs;
  // A nil result leaves glyphs empty: the JSON is then an empty array and the table has headings
  // only.
  if (!list.isNil()) {
    host::Object glyphList = list.asObject();
    for (int32_t i = 0; i < glyphList.get("Count").asInteger(); ++i) {
      glyphs.push_back(glyphList.call("Item", {i}).asObject());
    }
  }
  if (line.has("--json")) {
    writeJson(out, glyphs);
  } else {
    // Only the table gets this heading; in front of the JSON it would break parsing.
    out << "glyphs of the text in " << faceName(runtime, font)
        << (line.has("--no-fallback") ? "" : ", missing characters from other fonts") << "\n\n";
    writeTable(out, glyphs, line.has("--all"));
  }
  return 0;
}

// The list begins with the shared font options, --font included, which chosenFont and the --bold
// and --italic tests in runGlyphs read.
std::vector<OptionSpec> glyphsOptions() {
  return joined(
      fontOptions(true),
      {
          {"--size", "PT", "the size in points (0.1 to 32767, default 12)"},
          {"--no-fallback", nullptr, "only the font's own glyphs: no other font for missing ones"},
          {"--all", nullptr, "every metric of every glyph, not only the common ones"},
          kTextFileOption,
          kJsonOption,
      });
}

}  // namespace

// TEXT may be left out, 0 to 1 operands, as the text can also come through kTextFileOption.
const Command kGlyphsCommand{"glyphs",
                             "the laid-out glyphs of a text with their metrics",
                             {"TEXT", 0, 1, glyphsOptions()},
                             &runGlyphs};

}  // namespace fontdemo
