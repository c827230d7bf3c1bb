// `fontdemo metrics FONT`: a font's horizontal and vertical metrics, as
// fractions of the em square, and a variable font's axes and named instances.
#include "checked_calls.h"
#include "command.h"
#include "font_axes_listing.h"
#include "font_options.h"
#include "font_resolution.h"
#include "json_writer.h"
#include "text_table.h"

namespace fontdemo {
namespace {

// Each string serves as the property read from the plugin's metrics object, the JSON key and the
// table's row label, so changing one changes both outputs as well as the lookup.
const char* const kMetricProperties[] = {
    "Ascent",
    "Descent",
    "Leading",
    "AvgAdvanceWidth",
    "MaxAdvanceWidth",
    "MinLeftSideBearing",
    "MinRightSideBearing",
    "StemWidth",
    "StemHeight",
    "CapHeight",
    "XHeight",
    "ItalicAngle",
    "UnderlinePosition",
    "UnderlineThickness",
};

// The name is the label in the JSON; the method is called on the font object and named in the
// error when it fails.
struct Direction {
  const char* name;
  const char* method;
};
// The order matters: the table reads metrics[0] as its horizontal column and metrics[1] as its
// vertical one.
const Direction kDirections[] = {{"horizontal", "HorizontalMetrics"},
                                 {"vertical", "VerticalMetrics"}};

int runMetrics(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const int32_t fontID = operandFont(runtime, line);
  host::Object font = fontObject(runtime, fontID);
  std::vector<host::Object> metrics;
  for (const Direction& d : kDirections) {
    metrics.push_back(font.call(d.method).asObject());
    // A nil object means the call failed. Lasterror is read straight away, before a further call
    // on the font could replace it.
    if (metrics.back().isNil()) throw StatusError(d.method, font.get("Lasterror").asInteger());
  }
  // Both metrics objects and the variations are fetched before the first output, so a failure up
  // to here leaves no half-written JSON or table.
  const FontVariations variations = fontVariations(runtime, font);
  if (line.has("--json")) {
    JsonWriter json(out);
    json.beginObject().key("font").value(faceName(runtime, fontID)).key("metrics").beginArray();
    for (size_t d = 0; d < metrics.size(); ++d) {
      json.beginObject().key("direction").value(kDirections[d].name);
      for (const char* p : kMetricProperties) {
        json.key(p).value(static_cast<double>(metrics[d].get(p).asSingle()));
      }
      json.endObject();
    }
    json.endArray();
    writeAxesAndInstances(variations, json);
    json.endObject();
    return 0;
  }
  out << "metrics of " << faceName(runtime, fontID) << ", in ems\n\n";
  TextTable table({"metric", "horizontal", "vertical"},
                  {TextTable::Align::Left, TextTable::Align::Right, TextTable::Align::Right});
  for (const char* p : kMetricProperties) {
    table.addRow({p, decimalText(metrics[0].get(p).asSingle(), 6),
                  decimalText(metrics[1].get(p).asSingle(), 6)});
  }
  table.print(out);
  printAxesAndInstances(variations, out);
  return 0;
}

}  // namespace

// Adds --json to the shared font options; runMetrics looks the flag up by the same spelling.
const Command kMetricsCommand{
    "metrics",
    "a font's horizontal and vertical metrics, in ems, and its variation axes and named instances",
    {"FONT", 0, 1, joined(fontOptions(false), {kJsonOption})},
    &runMetrics};

}  // namespace fontdemo
