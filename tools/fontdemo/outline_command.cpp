// `fontdemo outline`: a glyph's outline, received from the plugin as path
// events, drawn as an SVG path or listed as JSON.
#include <fstream>
#include <memory>
#include <stdexcept>

#include "character_glyph.h"
#include "checked_calls.h"
#include "command.h"
#include "demo_styles.h"
#include "font_options.h"
#include "json_writer.h"
#include "option_values.h"
#include "path_recording.h"
#include "svg_outline.h"

namespace fontdemo {
namespace {

constexpr double kDefaultSize = 72.0;  // one point per SVG unit, an inch per em
// The limit for --glyph. The option's help text repeats it, like the size range and default, so
// they have to change together.
constexpr int32_t kLargestGlyphID = 65535;

// Each event becomes an array with its name first and its coordinates after it. The status comes
// last, so a failed walk still shows the events received before it.
void writeJson(std::ostream& out, const std::string& font, int32_t glyph, const PathEvents& events,
               int32_t status) {
  JsonWriter json(out);
  json.beginObject().key("font").value(font).key("glyph").value(glyph).key("events").beginArray();
  for (const PathEvent& e : events) {
    json.beginArray().value(e.name);
    for (double c : e.coordinates) json.value(c);
    json.endArray();
  }
  json.endArray().key("status").value(status).endObject();
}

int runOutline(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const std::optional<std::string> character = line.value("--char");
  const std::optional<std::string> glyphText = line.value("--glyph");
  // Equal answers mean that both options were given or neither, and either case is a mistake.
  if (character.has_value() == glyphText.has_value()) {
    throw UsageError("wants one of --char C and --glyph ID");
  }
  if (line.has("--cubic") && line.has("--quadratic")) {
    throw UsageError("--cubic or --quadratic, not both");
  }
  const std::optional<std::string> size = line.value("--size");
  const double points = size ? numberIn("--size", *size, 0.1, 32767) : kDefaultSize;
  // The 0 only fills in for --char. Since 0 is also a valid --glyph value, the choice below tests
  // glyphText and not the number.
  const int32_t glyphNumber = glyphText ? integerIn("--glyph", *glyphText, 0, kLargestGlyphID) : 0;
  // Called only for its check, with the result dropped, so that a bad --char is refused before the
  // style is created.
  if (character) utf16LengthOfOneCharacter(*character);

  host::Object style = newStyle(runtime);
  const int32_t font = chosenFont(runtime, line, line.value("--font"), "DejaVu Sans");
  // The font has to be set before glyphOfCharacter asks the style, because the same character can
  // have a different glyph ID in each font.
  setChecked(style, "FontID", font);
  setChecked(style, "Size", points);
  const int32_t glyph = glyphText ? glyphNumber : glyphOfCharacter(runtime, style, *character);

  // The handlers append to this shared list while the plugin walks the outline during the call
  // below; afterwards it is read here.
  auto events = std::make_shared<PathEvents>();
  host::Object pathEvents = runtime.create("ATSPathEventsVXN");
  recordPathEvents(pathEvents, events);
  const char* method = line.has("--quadratic") ? "GlyphGetQuadraticPaths" : "GlyphGetCubicPaths";
  const int32_t status = style.call(method, {pathEvents, glyph}).asInteger();

  const bool json = line.has("--json");
  // JSON is written before the status is tested, so a failure appears in the output and the
  // command returns 1 without a message. Without --json the exception carries the message, and
  // main's handler also ends with 1.
  if (json) writeJson(out, faceName(runtime, font), glyph, *events, status);
  if (status != 0) {
    if (json) return 1;
    throw std::runtime_error("no outline for glyph " + std::to_string(glyph) + ": " +
                             host::describeStatus(status));
  }
  if (const std::optional<std::string> file = line.value("-o")) {
    std::ofstream svg(*file);
    writeSvg(svg, *events);
    // Tested after writing, so one check covers both a file that could not be opened and a write
    // that failed.
    if (!svg) throw std::runtime_error("cannot write " + *file);
    // With --json and -o together the SVG still goes to the file, but this line is left out so
    // that standard output holds nothing but JSON.
    if (!json) {
      out << "glyph " << glyph << " of " << faceName(runtime, font) << ", " << events->size()
          << " path events, in " << *file << '\n';
    }
  } else if (!json) {
    writeSvg(out, *events);
  }
  return 0;
}

std::vector<OptionSpec> outlineOptions() {
  return joined(
      fontOptions(true),
      {
          {"--size", "PT", "the size in points (0.1 to 32767, default 72: an inch per em)"},
          {"--char", "C", "the glyph the font gives this one character"},
          {"--glyph", "ID", "the glyph with this ID (0 to 65535)"},
          {"--cubic", nullptr, "cubic path events (the default)"},
          {"--quadratic", nullptr, "quadratic path events"},
          {"-o", "FILE.svg", "write the SVG to the file instead of standard output"},
          kJsonOption,
      });
}

}  // namespace

// Unlike metrics and names, this command has no operand: the font comes from --font or the other
// font options, with DejaVu Sans as the default.
const Command kOutlineCommand{"outline",
                              "a glyph's outline from the plugin's path events, as SVG",
                              {"", 0, 0, outlineOptions()},
                              &runOutline};

}  // namespace fontdemo
