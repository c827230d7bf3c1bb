// `fontdemo style`: a new ATSUI style, its properties set from the options,
// then every property read back through the plugin with its status.
#include <iomanip>
#include <optional>
#include <sstream>
#include <vector>

#include "command.h"
#include "demo_styles.h"
#include "font_options.h"
#include "json_writer.h"
#include "option_values.h"
#include "text_table.h"

namespace fontdemo {
namespace {

// Decides both how an option's text becomes a value and how the value read back is turned into
// output. A new kind needs a case in optionAsValue, shown and writeJson; Font differs from Integer
// only on the way in, where a name is resolved to a font, and is printed as a plain integer.
enum class Kind { Boolean, Double, Integer, Color, Font };

// One row drives a property from end to end: the option offered, how its text is parsed, the name
// set and read on the style, and its line in the output. A further property of an existing kind
// needs only a row in kProperties.
struct StyleProperty {
  const char* property;
  Kind kind;
  const char* option;  // sets the property; a flag for booleans
  // Null marks a flag: runStyle then looks only at whether the option is present, and sets true.
  const char* value;   // what the option's value is
  // Doubles serve both number kinds. A double holds every 32-bit integer exactly, so the cast back
  // to int32_t in optionAsValue loses nothing. Kinds without a range leave both at 0.
  double min, max;     // the accepted values of a number
  const char* help;
};

// The largest 16.16 fixed-point value, the form sizes and widths travel in.
constexpr double kFixedMax = 32767.0;
constexpr double kInt32Min = -2147483648.0, kInt32Max = 2147483647.0;

// In the order of the class's properties.
const StyleProperty kProperties[] = {
    {"NoCaretAngle", Kind::Boolean, "--no-caret-angle", nullptr, 0, 0,
     "carets upright whatever the font's slant"},
    {"SuppressCrossKerning", Kind::Boolean, "--suppress-cross-kerning", nullptr, 0, 0,
     "no cross-stream kerning"},
    {"NoOpticalAlignment", Kind::Boolean, "--no-optical-alignment", nullptr, 0, 0,
     "no optical alignment of the line's edges"},
    {"ForceHanging", Kind::Boolean, "--force-hanging", nullptr, 0, 0,
     "punctuation hangs at the line's edges"},
    {"NoSpecialJustification", Kind::Boolean, "--no-special-justification", nullptr, 0, 0,
     "no special justification"},
    {"NoLigatureSplit", Kind::Boolean, "--no-ligature-split", nullptr, 0, 0,
     "ligatures are never split by justification"},
    {"Tracking", Kind::Double, "--tracking", "PT", -kFixedMax, kFixedMax,
     "tracking in points (-32767 to 32767)"},
    {"ImposedWidth", Kind::Double, "--imposed-width", "PT", 0, kFixedMax,
     "every glyph this wide, in points (0 to 32767)"},
    {"VerticalCharacter", Kind::Integer, "--vertical", "N", kInt32Min, kInt32Max,
     "the vertical character setting"},
    {"Language", Kind::Integer, "--language", "CODE", -32768, 32767,
     "the Mac language code (-32768 to 32767)"},
    {"FontID", Kind::Font, "--font", "NAME", 0, 0, "the font: a full, PostScript or family name"},
    {"Size", Kind::Double, "--size", "PT", 0.1, kFixedMax, "the size in points (0.1 to 32767)"},
    {"TextColor", Kind::Color, "--color", "RRGGBB", 0, 0, "the text colour"},
    {"Bold", Kind::Boolean, "--bold", nullptr, 0, 0,
     "bold: the family's bold face, else synthetic bold"},
    {"Italic", Kind::Boolean, "--italic", nullptr, 0, 0,
     "italic: the family's italic face, else synthetic italic"},
    {"Underline", Kind::Boolean, "--underline", nullptr, 0, 0, "underlined"},
    {"Condensed", Kind::Boolean, "--condensed", nullptr, 0, 0, "condensed"},
    {"Extended", Kind::Boolean, "--extended", nullptr, 0, 0, "extended"},
    {"Reference", Kind::Integer, "--reference", "N", kInt32Min, kInt32Max,
     "the style's reference constant"},
    {"LineFlushFactor", Kind::Integer, "--line-flush-factor", "N", kInt32Min, kInt32Max,
     "the line flush factor"},
};

// The pointer refers to a row of kProperties, which lives as long as the program, so it stays
// valid as readings are copied into the vector. The value and status are placeholders until
// runStyle's second loop fills them.
struct Reading {
  const StyleProperty* property;
  host::Value value;
  int32_t status;
  // Empty means that no option touched the property, which is different from a set that gave
  // status 0.
  std::optional<int32_t> setStatus;  // when an option set it
};

// Turns an option's text into the type its property takes, with the range check for numbers done
// here, before the style is touched. The whole command line is passed along for the font alone,
// since --font-file can choose one while the text is empty.
host::Value optionAsValue(host::Runtime& runtime, const StyleProperty& p, const CommandLine& line,
                          const std::string& text) {
  switch (p.kind) {
    case Kind::Font:
      return chosenFont(runtime, line, text, "");
    case Kind::Double:
      return numberIn(p.option, text, p.min, p.max);
    case Kind::Integer:
      return integerIn(p.option, text, static_cast<int32_t>(p.min), static_cast<int32_t>(p.max));
    case Kind::Color:
      return host::Color{rgbColor(p.option, text)};
    case Kind::Boolean:
      break;
  }
  // Reached for a Boolean, whose option carries no text to parse: being given is what makes it
  // true.
  return true;
}

std::string shown(const host::Value& value, Kind kind) {
  std::ostringstream text;
  switch (kind) {
    case Kind::Boolean:
      text << (value.asBoolean() ? "true" : "false");
      break;
    case Kind::Double:
      // The default of six digits would round a large size: 32766.125 would show as 32766.1, while
      // ten digits keep it whole.
      text << std::setprecision(10) << value.asDouble();
      break;
    case Kind::Integer:
    case Kind::Font:
      text << value.asInteger();
      break;
    case Kind::Color:
      // Padding keeps the leading zeros, so pure blue, 0x0000FF, shows as #0000ff and not #ff.
      text << '#' << std::hex << std::setw(6) << std::setfill('0') << value.asColor().rgb;
      break;
  }
  return text.str();
}

void writeJson(std::ostream& out, const std::vector<Reading>& readings) {
  JsonWriter json(out);
  json.beginObject().key("properties").beginArray();
  for (const Reading& r : readings) {
    json.beginObject().key("name").value(r.property->property).key("value");
    switch (r.property->kind) {
      case Kind::Boolean:
        json.value(r.value.asBoolean());
        break;
      case Kind::Double:
        json.value(r.value.asDouble());
        break;
      case Kind::Integer:
      case Kind::Font:
        json.value(r.value.asInteger());
        break;
      case Kind::Color:
        // JSON has no colour type, so this goes out as the same #rrggbb string the table shows,
        // while the other kinds stay JSON booleans and numbers.
        json.value(shown(r.value, Kind::Color));
        break;
    }
    json.key("status").value(r.status);
    // The key is left out when no option set the property, so a reader must not expect it in each
    // object.
    if (r.setStatus) json.key("setStatus").value(*r.setStatus);
    json.endObject();
  }
  json.endArray().endObject();
}

void writeTable(std::ostream& out, const std::vector<Reading>& readings) {
  TextTable table({"property", "value", "read", "set"});
  for (const Reading& r : readings) {
    table.addRow({r.property->property, shown(r.value, r.property->kind),
                  host::statusName(r.status), r.setStatus ? host::statusName(*r.setStatus) : ""});
  }
  table.print(out);
}

// Works in two passes over one style. The first sets properties in the order of kProperties,
// whatever the order on the command line: with "--bold --font NAME", FontID is still set before
// Bold. The second reads every property, including those no option set. A failed status is
// recorded and shown, and does not stop the run or change the result of 0.
int runStyle(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  host::Object style = newStyle(runtime);
  std::vector<Reading> readings;
  for (const StyleProperty& p : kProperties) {
    Reading reading{&p, host::Value(), 0, std::nullopt};
    const std::optional<std::string> text = p.value ? line.value(p.option) : std::nullopt;
    // A font file is enough to set FontID without --font, so the text may be missing here and is
    // passed on as an empty string.
    const bool fromFile = p.kind == Kind::Font && line.has("--font-file");
    if (text || fromFile || (p.value == nullptr && line.has(p.option))) {
      style.set(p.property, fromFile || text ? optionAsValue(runtime, p, line, text.value_or(""))
                                             : host::Value(true));
      // Fetched before the next property is set, so that the status belongs to this one.
      reading.setStatus = style.get("Lasterror").asInteger();
    }
    readings.push_back(reading);
  }
  // Read after every option is set, so each shows the style as it ends up.
  for (Reading& r : readings) {
    r.value = style.get(r.property->property);
    // Must directly follow the read above, whose status it is; the status of the earlier set is
    // kept apart in setStatus.
    r.status = style.get("Lasterror").asInteger();
  }
  if (line.has("--json")) {
    writeJson(out, readings);
  } else {
    writeTable(out, readings);
    const int32_t font = style.get("FontID").asInteger();
    // A FontID of 0 is taken as no font, which leaves no face to name.
    if (font != 0) out << "the font is " << faceName(runtime, font) << '\n';
  }
  return 0;
}

// Built from the same table that runStyle walks, so the options accepted and the properties set
// cannot drift apart.
std::vector<OptionSpec> styleOptions() {
  std::vector<OptionSpec> options;
  for (const StyleProperty& p : kProperties) options.push_back({p.option, p.value, p.help});
  for (const OptionSpec& option : fontOptions(false)) {
    if (option.value != nullptr) options.push_back(option);  // --bold and --italic are above
  }
  options.push_back(kJsonOption);
  return options;
}

}  // namespace

const Command kStyleCommand{"style",
                            "a new style's properties, set from the options and read back",
                            {"", 0, 0, styleOptions()},
                            &runStyle};

}  // namespace fontdemo
