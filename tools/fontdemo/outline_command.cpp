// `fontdemo outline`: a glyph's outline, received from the plugin as path
// events, drawn as an SVG path or listed as JSON.
#include <fstream>
#include <memory>
#include <stdexcept>

#include "character_glyph.h"
#include "command.h"
#include "command_options.h"
#include "demo_styles.h"
#include "json_writer.h"
#include "path_recording.h"
#include "svg_outline.h"

namespace fontdemo {
namespace {

constexpr double kDefaultSize = 72.0;  // one point per SVG unit, an inch per em

void writeJson(std::ostream& out, int32_t glyph, const PathEvents& events, int32_t status) {
  JsonWriter json(out);
  json.beginObject().key("glyph").value(glyph).key("events").beginArray();
  for (const PathEvent& e : events) {
    json.beginArray().value(e.name);
    for (double c : e.coordinates) json.value(c);
    json.endArray();
  }
  json.endArray().key("status").value(status).endObject();
}

}  // namespace

int runOutline(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  requireKnownOptions(args, {"--cubic", "--quadratic", "--json"},
                      {"--font", "--size", "--char", "--glyph", "-o"});
  const std::optional<std::string> font = optionValue(args, "--font");
  const std::optional<std::string> character = optionValue(args, "--char");
  const std::optional<std::string> glyphText = optionValue(args, "--glyph");
  if (!font || character.has_value() == glyphText.has_value()) {
    throw std::invalid_argument("wants --font and one of --char and --glyph");
  }
  if (args.flag("--cubic") && args.flag("--quadratic")) {
    throw std::invalid_argument("--cubic or --quadratic, not both");
  }
  const std::optional<std::string> size = optionValue(args, "--size");

  host::Object style = newStyle(runtime);
  style.set("FontID", fontIDNamed(runtime, *font));
  requireSuccess(style, "FontID");
  style.set("Size", size ? numberOption("--size", *size) : kDefaultSize);
  requireSuccess(style, "Size");
  const int32_t glyph = glyphText ? integerOption("--glyph", *glyphText)
                                  : glyphOfCharacter(runtime, style, *character);

  auto events = std::make_shared<PathEvents>();
  host::Object pathEvents = runtime.create("ATSPathEventsVXN");
  recordPathEvents(pathEvents, events);
  const char* method = args.flag("--quadratic") ? "GlyphGetQuadraticPaths" : "GlyphGetCubicPaths";
  const int32_t status = style.call(method, {pathEvents, glyph}).asInteger();

  const bool json = args.flag("--json");
  if (json) writeJson(out, glyph, *events, status);
  if (status != 0) {
    if (json) return 1;
    throw std::runtime_error(std::string(method) + " failed with status " + std::to_string(status));
  }
  if (const std::optional<std::string> file = optionValue(args, "-o")) {
    std::ofstream svg(*file);
    writeSvg(svg, *events);
    if (!svg) throw std::runtime_error("cannot write " + *file);
  } else if (!json) {
    writeSvg(out, *events);
  }
  return 0;
}

}  // namespace fontdemo
