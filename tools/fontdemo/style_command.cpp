// `fontdemo style`: a new ATSUI style, its properties set from the options,
// then every property read back through the plugin with its status.
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "command.h"
#include "command_options.h"
#include "demo_styles.h"
#include "json_writer.h"

namespace fontdemo {
namespace {

enum class Kind { Boolean, Double, Integer, Color };

struct StyleProperty {
  const char* property;
  Kind kind;
  const char* option;  // sets the property; a flag for booleans
};

// In the order of the class's properties.
const StyleProperty kProperties[] = {
    {"NoCaretAngle", Kind::Boolean, "--no-caret-angle"},
    {"SuppressCrossKerning", Kind::Boolean, "--suppress-cross-kerning"},
    {"NoOpticalAlignment", Kind::Boolean, "--no-optical-alignment"},
    {"ForceHanging", Kind::Boolean, "--force-hanging"},
    {"NoSpecialJustification", Kind::Boolean, "--no-special-justification"},
    {"NoLigatureSplit", Kind::Boolean, "--no-ligature-split"},
    {"Tracking", Kind::Double, "--tracking"},
    {"ImposedWidth", Kind::Double, "--imposed-width"},
    {"VerticalCharacter", Kind::Integer, "--vertical"},
    {"Language", Kind::Integer, "--language"},
    {"FontID", Kind::Integer, "--font"},  // a font name, looked up
    {"Size", Kind::Double, "--size"},
    {"TextColor", Kind::Color, "--color"},  // RRGGBB in hex
    {"Bold", Kind::Boolean, "--bold"},
    {"Italic", Kind::Boolean, "--italic"},
    {"Underline", Kind::Boolean, "--underline"},
    {"Condensed", Kind::Boolean, "--condensed"},
    {"Extended", Kind::Boolean, "--extended"},
    {"Reference", Kind::Integer, "--reference"},
    {"LineFlushFactor", Kind::Integer, "--line-flush-factor"},
};

struct Reading {
  const StyleProperty* property;
  host::Value value;
  int32_t status;
  std::optional<int32_t> setStatus;  // when an option set it
};

host::Value optionAsValue(host::Runtime& runtime, const StyleProperty& p, const std::string& text) {
  if (p.property == std::string("FontID")) return fontIDNamed(runtime, text);
  switch (p.kind) {
    case Kind::Double:
      return numberOption(p.option, text);
    case Kind::Integer:
      return integerOption(p.option, text);
    case Kind::Color: {
      const std::string digits = text.rfind('#', 0) == 0 ? text.substr(1) : text;
      return host::Color{static_cast<uint32_t>(integerOption(p.option, digits, 16)) & 0xFFFFFF};
    }
    case Kind::Boolean:
      break;
  }
  return true;
}

std::string shown(const host::Value& value, Kind kind) {
  std::ostringstream text;
  switch (kind) {
    case Kind::Boolean:
      text << (value.asBoolean() ? "true" : "false");
      break;
    case Kind::Double:
      text << std::setprecision(10) << value.asDouble();
      break;
    case Kind::Integer:
      text << value.asInteger();
      break;
    case Kind::Color:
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
        json.value(r.value.asInteger());
        break;
      case Kind::Color:
        json.value(shown(r.value, Kind::Color));
        break;
    }
    json.key("status").value(r.status);
    if (r.setStatus) json.key("setStatus").value(*r.setStatus);
    json.endObject();
  }
  json.endArray().endObject();
}

void writeTable(std::ostream& out, const std::vector<Reading>& readings) {
  out << std::left << std::setw(24) << "property" << std::setw(18) << "value" << std::right
      << std::setw(8) << "status" << std::setw(8) << "set" << '\n';
  for (const Reading& r : readings) {
    out << std::left << std::setw(24) << r.property->property << std::setw(18)
        << shown(r.value, r.property->kind) << std::right << std::setw(8) << r.status;
    if (r.setStatus) out << std::setw(8) << *r.setStatus;
    out << '\n';
  }
}

}  // namespace

int runStyle(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  std::vector<std::string> flags{"--json"}, valued;
  for (const StyleProperty& p : kProperties) {
    (p.kind == Kind::Boolean ? flags : valued).push_back(p.option);
  }
  requireKnownOptions(args, flags, valued);

  host::Object style = newStyle(runtime);
  std::vector<Reading> readings;
  for (const StyleProperty& p : kProperties) {
    Reading reading{&p, host::Value(), 0, std::nullopt};
    const std::optional<std::string> text =
        p.kind == Kind::Boolean ? std::nullopt : optionValue(args, p.option);
    if (text || (p.kind == Kind::Boolean && args.flag(p.option))) {
      style.set(p.property, text ? optionAsValue(runtime, p, *text) : host::Value(true));
      reading.setStatus = style.get("Lasterror").asInteger();
    }
    readings.push_back(reading);
  }
  // Read after every option is set, so each shows the style as it ends up.
  for (Reading& r : readings) {
    r.value = style.get(r.property->property);
    r.status = style.get("Lasterror").asInteger();
  }
  if (args.flag("--json")) {
    writeJson(out, readings);
  } else {
    writeTable(out, readings);
  }
  return 0;
}

}  // namespace fontdemo
