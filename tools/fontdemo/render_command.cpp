// `fontdemo render`: a styled paragraph laid out by the plugin, broken into
// lines with BreakLine (kept as soft breaks), each line drawn with DrawText
// into a surface of the host (PNG, PDF or SVG); --json shows the breaks and
// each line's measures.
#include <host/graphics.h>

#include <algorithm>
#include <cmath>

#include "checked_calls.h"
#include "command.h"
#include "demo_layouts.h"
#include "demo_styles.h"
#include "font_options.h"
#include "json_writer.h"
#include "render_options.h"
#include "text_input.h"
#include "text_table.h"

namespace fontdemo {
namespace {

constexpr int32_t kLineWidthTag = 1;         // kATSULineWidthTag
constexpr int32_t kLineTruncationTag = 12;   // kATSULineTruncationTag
constexpr int32_t kLineBreakInWord = -8808;  // kATSULineBreakInWord: still a break
// Lines of a paragraph without --width end only at its hard breaks.
constexpr double kUnboundedWidth = 32000.0;
constexpr double kFixedOne = 65536.0;
const char* const kDefaultFont = "DejaVu Sans";
constexpr double kDefaultSize = 12.0;

struct Line {
  int32_t start, length;
  double x, y;  // the origin it is drawn at, in points, y up
  double before, after, ascent, descent;
  bool imaged;
  int32_t left, top, width, height;
  int page = 0;  // from 0
};

// The size of the surface's pages, in points, and how many the lines take.
struct Surface {
  double width, height;
  int pages;
};

// The font of the runs without --font: the face of --font-file, activated
// once, else the default family's face for the run's bold and italic.
class DefaultFont {
 public:
  DefaultFont(host::Runtime& runtime, const CommandLine& line) : runtime_(runtime), line_(line) {}
  int32_t id(FaceStyle face) {
    if (!line_.has("--font-file")) return resolveFont(runtime_, kDefaultFont, face);
    if (fileFace_ == 0) fileFace_ = chosenFont(runtime_, line_, std::nullopt, kDefaultFont);
    return fileFace_;
  }

 private:
  host::Runtime& runtime_;
  const CommandLine& line_;
  int32_t fileFace_ = 0;  // font IDs are never 0
};

host::Object styleFor(host::Runtime& runtime, const RunLook& look, DefaultFont& defaultFont) {
  host::Object style = newStyle(runtime);
  const FaceStyle face{look.isSet("Bold"), look.isSet("Italic")};
  setChecked(style, "FontID",
             look.font ? resolveFont(runtime, *look.font, face) : defaultFont.id(face));
  if (!look.isSet("Size")) setChecked(style, "Size", kDefaultSize);
  for (const auto& [property, value] : look.properties) setChecked(style, property, value);
  for (const TaggedAttribute& attribute : look.attributes) {
    callChecked(style, attribute.setter, {attribute.value, attribute.tag});
  }
  for (const auto& [axis, value] : look.variations) {
    callChecked(style, "SetVariation", {axis, value});
  }
  for (const auto& [type, selector] : look.features) {
    callChecked(style, "SetFeature", {type, selector});
  }
  return style;
}

void setLineWidth(host::Object& layout, double width) {
  callChecked(layout, "SetFixedLayoutControl", {width, kLineWidthTag});
}

void applyControls(host::Runtime& runtime, host::Object& layout, const RenderOptions& options) {
  setChecked(layout, "TransientFontMatching", options.fallback);
  if (options.truncation) {
    // A 4-byte control: the generic Fixed setter passes value * 65536 on,
    // so the control's own number goes in divided by it.
    callChecked(layout, "SetFixedLayoutControl",
                {*options.truncation / kFixedOne, kLineTruncationTag});
  }
  const double flush = options.align == "center" ? 0.5 : options.align == "end" ? 1.0 : 0.0;
  setChecked(layout, "FlushFactor", flush);
  if (options.align == "justify") setChecked(layout, "JustFactor", 1.0);
  if (options.rightToLeft.value_or(startsRightToLeft(options.text))) {
    setChecked(layout, "LineDirection", true);
  }
  if (!options.tabs.empty()) {
    std::vector<host::Object> tabs;
    for (const TabSpec& spec : options.tabs) {
      host::Object tab = runtime.create("ATSUTabVXN");
      tab.set("Position", static_cast<int32_t>(std::lround(spec.position * kFixedOne)));
      tab.set("Type", spec.type);
      tabs.push_back(tab);
    }
    callChecked(layout, "SetTabs", {runtime.makeArray(tabs)});
  }
}

// Line starts from BreakLine, each break kept as a soft line break.
std::vector<int32_t> breakLines(host::Object& layout, int32_t length, double width) {
  std::vector<int32_t> starts{0};
  for (int32_t start = 0; start < length;) {
    const int32_t next = layout.call("BreakLine", {start, width, true}).asInteger();
    const int32_t status = layout.get("Lasterror").asInteger();
    if (status != 0 && status != kLineBreakInWord) throw StatusError("BreakLine", status);
    if (next <= start) break;  // nothing more fits: the rest is one line
    if (next < length) starts.push_back(next);
    start = next;
  }
  return starts;
}

std::vector<Line> measureLines(host::Object& layout, const std::vector<int32_t>& starts,
                               int32_t length) {
  std::vector<Line> lines;
  for (size_t i = 0; i < starts.size(); ++i) {
    Line line{};
    line.start = starts[i];
    line.length = (i + 1 < starts.size() ? starts[i + 1] : length) - line.start;
    callChecked(layout, "MeasureText",
                {line.start, line.length, host::byRef(line.before), host::byRef(line.after),
                 host::byRef(line.ascent), host::byRef(line.descent)});
    lines.push_back(line);
  }
  return lines;
}

// A paragraph with a vertical run has vertical lines (the plugin makes a
// line vertical when any of its runs is).
bool isVertical(const RenderOptions& options) {
  return std::any_of(options.runs.begin(), options.runs.end(),
                     [](const RunSpec& run) { return run.look.isSet("VerticalCharacter"); });
}

// The extent of a page along its lines and across them.
double pageAlong(const PageSize& page, bool vertical) {
  return vertical ? page.height : page.width;
}
double pageAcross(const PageSize& page, bool vertical) {
  return vertical ? page.width : page.height;
}

// The lines' width: the --width given, else on pages the page's less its
// margins, else unbounded (the image fits the text).
double lineWidthOf(const RenderOptions& options) {
  if (!options.page) return options.width.value_or(kUnboundedWidth);
  const double room = pageAlong(*options.page, isVertical(options)) - 2 * options.margin;
  if (room < 1) throw UsageError("--margin leaves no room on the --page");
  if (options.width && *options.width > room) {
    throw UsageError("--width " + decimalText(*options.width) + " is wider than the page's " +
                     decimalText(room) + " pt within its margins");
  }
  return options.width.value_or(room);
}

// The lines within the width: the --width given, else the widest line's.
std::vector<Line> fitLines(host::Object& layout, const RenderOptions& options, int32_t length,
                           double& width) {
  width = lineWidthOf(options);
  setLineWidth(layout, width);
  // Truncated lines are as long as their paragraphs.
  const double breakWidth = options.truncation ? kUnboundedWidth : width;
  std::vector<Line> lines = measureLines(layout, breakLines(layout, length, breakWidth), length);
  if (!options.width && !options.page) {
    width = 1;
    for (const Line& line : lines) width = std::max(width, std::ceil(line.after - line.before));
    // Flush and justification work within the layout's line width.
    setLineWidth(layout, width);
    lines = measureLines(layout, breakLines(layout, length, width), length);
  }
  // The last line of a justified paragraph stays unjustified.
  if (options.align == "justify") setChecked(layout, "LineJustFactor", 0.0, {lines.back().start});
  return lines;
}

// Vertical lines without --line-spacing stand half their width apart:
// upright CJK fills its em box, so columns side by side would touch.
constexpr double kVerticalColumnGap = 0.5;

// How far apart lines are: their height (a vertical line's width) times
// the line spacing.
double slotOf(const Line& line, const RenderOptions& options) {
  return (line.ascent + line.descent) * options.lineSpacing.value_or(1.0);
}

// The space between a line and the next.
double gapOf(const Line& line, const RenderOptions& options) {
  const bool columns = isVertical(options) && !options.lineSpacing;
  return columns ? (line.ascent + line.descent) * kVerticalColumnGap : 0;
}

// The surface's pages: horizontal lines are stacked from the top down,
// their baselines placed in the surface's y-up points; vertical lines stand
// side by side from the right, running down from the top margin, their
// ascents to the right of their origins. On pages of a fixed size a line
// that would reach into the bottom (or left) margin starts the next page.
Surface placeLines(std::vector<Line>& lines, const RenderOptions& options, double lineWidth) {
  const bool vertical = isVertical(options);
  double across = 2 * options.margin;
  for (size_t i = 0; i < lines.size(); ++i) {
    across += slotOf(lines[i], options) + (i + 1 < lines.size() ? gapOf(lines[i], options) : 0);
  }
  across = options.page ? pageAcross(*options.page, vertical) : std::ceil(across);
  const double along =
      options.page ? pageAlong(*options.page, vertical) : lineWidth + 2 * options.margin;
  const double top = across - options.margin;
  double edge = top;  // the next line's top, or right side
  int page = 0;
  for (Line& line : lines) {
    const double slot = slotOf(line, options);
    if (options.page && edge < top && edge - slot < options.margin) {
      ++page;
      edge = top;
    }
    const double origin = edge - (slot - (line.ascent + line.descent)) / 2 - line.ascent;
    line.x = vertical ? origin : options.margin;
    line.y = vertical ? along - options.margin : origin;
    line.page = page;
    edge -= slot + gapOf(line, options);
  }
  return vertical ? Surface{across, along, page + 1} : Surface{along, across, page + 1};
}

// The largest --size of the runs.
double largestSize(const RenderOptions& options) {
  double largest = kDefaultSize;
  for (const RunSpec& run : options.runs) {
    for (const auto& [property, value] : run.look.properties) {
      if (property == "Size") largest = std::max(largest, value.asDouble());
    }
  }
  return largest;
}

// Refuses, before anything is drawn, a surface larger than the platform
// makes, saying what would fit.
void requireDrawable(const std::vector<Line>& lines, const RenderOptions& options,
                     const Surface& surface, host::GraphicsFormat format) {
  const bool png = format == host::GraphicsFormat::Png;
  const double scale = png ? options.dpi / 72.0 : 1.0;
  const double largest = host::Graphics::kLargestSide / scale;  // points
  const std::string surfaceName = png ? "a PNG at " + decimalText(options.dpi) + " dpi"
                                  : format == host::GraphicsFormat::Svg ? "an SVG"
                                                                        : "a PDF page";
  const std::string sides = surfaceName + " has at most " +
                            std::to_string(host::Graphics::kLargestSide) +
                            (png ? " pixels" : " points") + " a side";
  const bool vertical = isVertical(options);
  const double room =
      (options.page ? pageAcross(*options.page, vertical) : largest) - 2 * options.margin;
  double tallest = 0;
  for (const Line& line : lines) tallest = std::max(tallest, slotOf(line, options));
  if (tallest > room) {
    const double fits = std::floor(largestSize(options) * room / tallest * 10) / 10;
    throw UsageError(
        "a line is " + decimalText(tallest, 1) + " pt " + (vertical ? "wide" : "tall") + " and " +
        (options.page ? "the page has room for " + decimalText(room, 1) + " pt" : sides) +
        ": the largest --size that fits is " + decimalText(fits, 1));
  }
  const double along = vertical ? surface.height : surface.width;
  if (along > largest) {
    throw UsageError("the lines are " + decimalText(along, 1) + " pt long with their margins and " +
                     sides + ": --width can be at most " +
                     decimalText(std::floor(largest - 2 * options.margin), 0));
  }
  const double across = vertical ? surface.width : surface.height;
  if (across > largest) {
    throw UsageError("the text's " + std::to_string(lines.size()) + " lines need " +
                     decimalText(across, 0) + " pt and " + sides +
                     (png || format == host::GraphicsFormat::Svg
                          ? ": a PDF with --page takes as many pages as the text needs"
                          : ": --page a4, letter or WIDTHxHEIGHT lays them out on as many pages "
                            "as they need"));
  }
}

void paintBackground(host::Graphics& graphics, const Surface& surface,
                     const RenderOptions& options) {
  const Rgba& b = options.background;
  if (b.alpha > 0) graphics.fillRect(0, 0, surface.width, surface.height, b);
}

void drawPages(host::Object& layout, std::vector<Line>& lines, host::Graphics& graphics,
               const Surface& surface, const RenderOptions& options) {
  callChecked(layout, "SetCGContext", {graphics.handle()});
  paintBackground(graphics, surface, options);
  for (Line& line : lines) {
    while (graphics.pages() <= line.page) {
      graphics.nextPage();
      paintBackground(graphics, surface, options);
    }
    callChecked(layout, "DrawText", {line.start, line.length, line.x, line.y});
    line.imaged = layout
                      .call("MeasureTextImage", {line.start, line.length, line.x, line.y,
                                                 host::byRef(line.left), host::byRef(line.top),
                                                 host::byRef(line.width), host::byRef(line.height)})
                      .asBoolean();
  }
}

const char* formatName(host::GraphicsFormat format) {
  switch (format) {
    case host::GraphicsFormat::Png:
      return "png";
    case host::GraphicsFormat::Pdf:
      return "pdf";
    case host::GraphicsFormat::Svg:
      return "svg";
  }
  return "";
}

void writeJson(std::ostream& out, const RenderOptions& options, const std::vector<Line>& lines,
               double lineWidth, const host::Graphics& graphics,
               const std::vector<std::string>& fonts) {
  JsonWriter json(out);
  json.beginObject().key("output").value(options.output).key("fonts").beginArray();
  for (const std::string& font : fonts) json.value(font);
  json.endArray().key("pages").value(graphics.pages());
  json.key("format").value(formatName(graphics.format())).key("dpi").value(options.dpi);
  json.key("width").value(graphics.width()).key("height").value(graphics.height());
  json.key("lineWidth").value(lineWidth).key("breaks").beginArray();
  for (size_t i = 1; i < lines.size(); ++i) json.value(lines[i].start);
  json.endArray().key("lines").beginArray();
  for (const Line& line : lines) {
    json.beginObject().key("start").value(line.start).key("length").value(line.length);
    json.key("page").value(line.page).key("x").value(line.x).key("y").value(line.y);
    json.key("measureText").beginObject().key("before").value(line.before);
    json.key("after").value(line.after).key("ascent").value(line.ascent);
    json.key("descent").value(line.descent).endObject();
    json.key("measureTextImage");
    if (line.imaged) {
      json.beginObject().key("left").value(line.left).key("top").value(line.top);
      json.key("width").value(line.width).key("height").value(line.height).endObject();
    } else {
      json.null();
    }
    json.endObject();
  }
  json.endArray().endObject();
}

// The faces of the runs, each once, by name.
std::vector<std::string> facesOf(host::Runtime& runtime, const std::vector<StyledRun>& runs) {
  std::vector<std::string> faces;
  for (const StyledRun& run : runs) {
    const std::string face = faceName(runtime, run.style.get("FontID").asInteger());
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }
  return faces;
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

int runRender(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  const RenderOptions options = parseRenderOptions(line);
  const host::GraphicsFormat format = outputFormat(options.output);
  const int32_t length = utf16Length(options.text);
  DefaultFont defaultFont(runtime, line);

  std::vector<StyledRun> runs;
  for (const RunSpec& spec : options.runs) {
    runs.push_back({spec.start, spec.length, styleFor(runtime, spec.look, defaultFont)});
  }
  host::Object layout = layoutWithRuns(runtime, options.text, runs);
  applyControls(runtime, layout, options);
  double lineWidth = 0;
  std::vector<Line> lines = fitLines(layout, options, length, lineWidth);
  const Surface surface = placeLines(lines, options, lineWidth);
  requireDrawable(lines, options, surface, format);

  host::Graphics graphics(format, options.output, surface.width, surface.height, options.dpi);
  drawPages(layout, lines, graphics, surface, options);
  graphics.finish();

  const std::vector<std::string> faces = facesOf(runtime, runs);
  if (options.json) {
    writeJson(out, options, lines, lineWidth, graphics, faces);
  } else {
    out << lines.size() << (lines.size() == 1 ? " line" : " lines") << " of at most " << lineWidth
        << " pt in " << listed(faces) << ", ";
    if (graphics.pages() > 1) out << graphics.pages() << " pages of ";
    out << graphics.width() << "x" << graphics.height()
        << (format == host::GraphicsFormat::Png ? " pixels" : " points") << ", in "
        << options.output << '\n';
  }
  return 0;
}

}  // namespace

const Command kRenderCommand{"render",
                             "styled text broken into lines with BreakLine and drawn as PNG, PDF "
                             "or SVG",
                             {"TEXT", 0, 1, renderOptionSpecs()},
                             &runRender};

}  // namespace fontdemo
