// `fontdemo names FONT`: every name record of a font, from the plugin's list
// of Unicode fonts.
#include "command.h"
#include "font_name_records.h"
#include "font_options.h"
#include "font_resolution.h"
#include "json_writer.h"
#include "text_table.h"

namespace fontdemo {
namespace {

// Reads all the records before printing, so both output forms show the same rows in the same
// order, and a failure while reading prints nothing.
int runNames(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const int32_t font = operandFont(runtime, line);
  const std::vector<NameRecordText> rows = fontNameRecords(runtime, font);
  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginArray();
    for (const NameRecordText& r : rows) {
      json.beginObject().key("nameCode").value(r.code).key("platform").value(r.platform);
      json.key("script").value(r.script).key("language").value(r.language);
      // The text is optional: JsonWriter turns a missing one into null, which keeps it distinct
      // from an empty string. The table has no null and shows "(undecodable)" instead.
      json.key("text").value(r.text).endObject();
    }
    json.endArray();
    return 0;
  }
  out << "name records of " << faceName(runtime, font) << "\n\n";
  using Align = TextTable::Align;
  // The four numeric columns are right-aligned; their order must match the cells of addRow below.
  TextTable table({"code", "platform", "script", "language", "text"},
                  {Align::Right, Align::Right, Align::Right, Align::Right, Align::Left});
  for (const NameRecordText& r : rows) {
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
