// `fontdemo metrics FONT`: a font's horizontal and vertical metrics, as
// fractions of the em square.
#include <iomanip>
#include <stdexcept>

#include "catalogue_walk.h"
#include "command.h"
#include "json_writer.h"

namespace fontdemo {
namespace {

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

struct Direction {
  const char* name;
  const char* method;
};
const Direction kDirections[] = {{"horizontal", "HorizontalMetrics"},
                                 {"vertical", "VerticalMetrics"}};

}  // namespace

int runMetrics(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  if (args.words.empty() || args.words.front().rfind("--", 0) == 0) {
    throw std::runtime_error("which font? fontdemo metrics FONT [--json]");
  }
  host::Object font = findFont(runtime, args.words.front());
  const bool asJson = args.flag("--json");
  JsonWriter json(out);
  if (asJson) json.beginArray();
  for (const Direction& d : kDirections) {
    host::Object metrics = font.call(d.method).asObject();
    if (metrics.isNil()) {
      throw std::runtime_error(std::string(d.method) + " failed with status " +
                               std::to_string(font.get("Lasterror").asInteger()));
    }
    if (asJson) {
      json.beginObject().key("direction").value(d.name);
      for (const char* p : kMetricProperties) {
        json.key(p).value(static_cast<double>(metrics.get(p).asSingle()));
      }
      json.endObject();
    } else {
      out << d.name << ":\n";
      for (const char* p : kMetricProperties) {
        out << "  " << std::left << std::setw(22) << p << metrics.get(p).asSingle() << '\n';
      }
    }
  }
  if (asJson) {
    json.endArray();
    out << '\n';
  }
  return 0;
}

}  // namespace fontdemo
