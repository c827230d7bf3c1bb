// `fontdemo names FONT`: every name record of a font, from the plugin's list
// of Unicode fonts.
#include <stdexcept>

#include "catalogue_walk.h"
#include "command.h"
#include "font_options.h"
#include "font_resolution.h"
#include "json_writer.h"
#include "text_table.h"

namespace fontdemo {
namespace {

struct NameRow {
  int32_t code, platform, script, language;
  std::optional<std::string> text;
};

std::vector<NameRow> nameRecords(host::Runtime& runtime, int32_t id) {
  host::Object list = runtime.create("ATSFontListVXN");
  int32_t index = -1;
  for (int32_t i = 0; i < list.get("Count").asInteger() && index < 0; ++i) {
    if (list.call("FontID", {i}).asInteger() == id) index = i;
  }
  if (index < 0) throw std::runtime_error("the font is not one of ATSUI's fonts");
  std::vector<NameRow> rows;
  const int32_t count = list.call("FontNameCount", {index}).asInteger();
  for (int32_t n = 0; n < count; ++n) {
    host::Object record = list.call("FontName", {index, n}).asObject();
    if (record.isNil()) continue;
    rows.push_back({record.get("NameCode").asInteger(), record.get("PlatformCode").asInteger(),
                    record.get("ScriptCode").asInteger(), record.get("LanguageCode").asInteger(),
                    textOf(record.get("Name"))});
  }
  return rows;
}

int runNames(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const int32_t font = operandFont(runtime, line);
  const std::vector<NameRow> rows = nameRecords(runtime, font);
  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginArray();
    for (const NameRow& r : rows) {
      json.beginObject().key("nameCode").value(r.code).key("platform").value(r.platform);
      json.key("script").value(r.script).key("language").value(r.language);
      json.key("text").value(r.text).endObject();
    }
    json.endArray();
    return 0;
  }
  out << "name records of " << faceName(runtime, font) << "\n\n";
  using Align = TextTable::Align;
  TextTable table({"code", "platform", "script", "language", "text"},
                  {Align::Right, Align::Right, Align::Right, Align::Right, Align::Left});
  for (const NameRow& r : rows) {
    table.addRow({std::to_string(r.code), std::to_string(r.platform), std::to_string(r.script),
                  std::to_string(r.language), r.text.value_or("(undecodable)")});
  }
  table.print(out);
  return 0;
}

}  // namespace

const Command kNamesCommand{"names",
                            "a font's name records (multi-line texts shown as \\n)",
                            {"FONT", 0, 1, joined(fontOptions(false), {kJsonOption})},
                            &runNames};

}  // namespace fontdemo
