// `fontdemo render`: a styled paragraph laid out by the plugin, broken into
// lines with BreakLine (kept as soft breaks), each line drawn with DrawText
// into a bitmap context and written as PNG; --json shows the breaks and each
// line's measures.
#include <QuartzBitmapContext.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "command.h"
#include "demo_layouts.h"
#include "demo_styles.h"
#include "json_writer.h"
#include "render_options.h"

namespace fontdemo {
namespace {

constexpr double kMargin = 10.0;
constexpr int32_t kLineWidthTag = 1;         // kATSULineWidthTag
constexpr int32_t kLineBreakInWord = -8808;  // a break inside a word is still a break

struct Line {
  int32_t start, length;
  double x, y;  // the origin it is drawn at, y up
  double before, after, ascent, descent;
  bool imaged;
  int32_t left, top, width, height;
};

host::Object styleFor(host::Runtime& runtime, const RunLook& look) {
  host::Object style = newStyle(runtime);
  style.set("FontID", fontIDNamed(runtime, look.font));
  requireSuccess(style, "FontID");
  style.set("Size", look.size);
  requireSuccess(style, "Size");
  style.set("TextColor", host::Color{look.color});
  requireSuccess(style, "TextColor");
  return style;
}

void applyControls(host::Runtime& runtime, host::Object& layout, const RenderOptions& options) {
  // Flush and justification work within the layout's line width.
  layout.call("SetFixedLayoutControl", {options.width, kLineWidthTag});
  requireSuccess(layout, "SetFixedLayoutControl");
  const double flush = options.align == "center" ? 0.5 : options.align == "end" ? 1.0 : 0.0;
  layout.set("FlushFactor", flush);
  requireSuccess(layout, "FlushFactor");
  if (options.align == "justify") {
    layout.set("JustFactor", 1.0);
    requireSuccess(layout, "JustFactor");
  }
  if (options.rtl) {
    layout.set("LineDirection", true);
    requireSuccess(layout, "LineDirection");
  }
  if (!options.tabs.empty()) {
    std::vector<host::Object> tabs;
    for (const TabSpec& spec : options.tabs) {
      host::Object tab = runtime.create("ATSUTabVXN");
      tab.set("Position", static_cast<int32_t>(std::lround(spec.position * 65536.0)));
      tab.set("Type", spec.type);
      tabs.push_back(tab);
    }
    layout.call("SetTabs", {runtime.makeArray(tabs)});
    requireSuccess(layout, "SetTabs");
  }
}

// Line starts from BreakLine, each break kept as a soft line break.
std::vector<int32_t> breakLines(host::Object& layout, int32_t length, double width) {
  std::vector<int32_t> starts{0};
  for (int32_t start = 0; start < length;) {
    const int32_t next = layout.call("BreakLine", {start, width, true}).asInteger();
    const int32_t status = layout.get("Lasterror").asInteger();
    if (status != 0 && status != kLineBreakInWord) {
      throw std::runtime_error("BreakLine failed with status " + std::to_string(status));
    }
    if (next <= start) break;  // nothing more fits: the rest is one line
    if (next < length) starts.push_back(next);
    start = next;
  }
  return starts;
}

std::vector<Line> measureLines(host::Object& layout, const std::vector<int32_t>& starts,
                               int32_t length, const RenderOptions& options) {
  std::vector<Line> lines;
  for (size_t i = 0; i < starts.size(); ++i) {
    Line line{};
    line.start = starts[i];
    line.length = (i + 1 < starts.size() ? starts[i + 1] : length) - line.start;
    layout.call("MeasureText",
                {line.start, line.length, host::byRef(line.before), host::byRef(line.after),
                 host::byRef(line.ascent), host::byRef(line.descent)});
    requireSuccess(layout, "MeasureText");
    lines.push_back(line);
  }
  // The last line of a justified paragraph stays unjustified.
  if (options.align == "justify") {
    layout.set("LineJustFactor", 0.0, {lines.back().start});
    requireSuccess(layout, "LineJustFactor");
  }
  return lines;
}

// Baselines from the top down, in the context's y-up space.
int placeLines(std::vector<Line>& lines, double spacing) {
  double height = 2 * kMargin;
  for (const Line& line : lines) height += (line.ascent + line.descent) * spacing;
  const int pixels = static_cast<int>(std::ceil(height));
  double top = pixels - kMargin;
  for (Line& line : lines) {
    const double slot = (line.ascent + line.descent) * spacing;
    const double extra = slot - (line.ascent + line.descent);
    line.x = kMargin;
    line.y = top - extra / 2 - line.ascent;
    top -= slot;
  }
  return pixels;
}

void drawLines(host::Object& layout, std::vector<Line>& lines, CGContextRef context) {
  layout.call("SetCGContext", {static_cast<int32_t>(reinterpret_cast<uintptr_t>(context))});
  requireSuccess(layout, "SetCGContext");
  for (Line& line : lines) {
    layout.call("DrawText", {line.start, line.length, line.x, line.y});
    requireSuccess(layout, "DrawText");
    line.imaged = layout
                      .call("MeasureTextImage", {line.start, line.length, line.x, line.y,
                                                 host::byRef(line.left), host::byRef(line.top),
                                                 host::byRef(line.width), host::byRef(line.height)})
                      .asBoolean();
  }
}

void writeJson(std::ostream& out, const RenderOptions& options, const std::vector<Line>& lines,
               int width, int height) {
  JsonWriter json(out);
  json.beginObject().key("png").value(options.output).key("width").value(width);
  json.key("height").value(height).key("breaks").beginArray();
  for (size_t i = 1; i < lines.size(); ++i) json.value(lines[i].start);
  json.endArray().key("lines").beginArray();
  for (const Line& line : lines) {
    json.beginObject().key("start").value(line.start).key("length").value(line.length);
    json.key("x").value(line.x).key("y").value(line.y);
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
  out << '\n';
}

}  // namespace

int runRender(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  const RenderOptions options = parseRenderOptions(args);
  const int32_t length = utf16Length(options.text);
  if (length == 0) throw std::invalid_argument("the TEXT is empty");

  std::vector<StyledRun> runs;
  for (const RunSpec& spec : options.runs) {
    runs.push_back({spec.start, spec.length, styleFor(runtime, spec.look)});
  }
  host::Object layout = layoutWithRuns(runtime, options.text, runs);
  applyControls(runtime, layout, options);
  std::vector<Line> lines =
      measureLines(layout, breakLines(layout, length, options.width), length, options);

  const int width = static_cast<int>(std::ceil(options.width + 2 * kMargin));
  const int height = placeLines(lines, options.lineSpacing);
  const float white[4] = {1, 1, 1, 1};
  std::unique_ptr<CGContext, void (*)(CGContextRef)> context(
      PlatformCreateBitmapContext(width, height, white), CGContextRelease);
  if (!context) throw std::runtime_error("no bitmap context of that size");
  drawLines(layout, lines, context.get());
  if (PlatformWriteContextPNG(context.get(), options.output.c_str()) != 0) {
    throw std::runtime_error("cannot write " + options.output);
  }

  if (options.json) {
    writeJson(out, options, lines, width, height);
  } else {
    out << lines.size() << (lines.size() == 1 ? " line" : " lines") << " of at most "
        << options.width << " pt, " << width << "x" << height << " pixels, in " << options.output
        << '\n';
  }
  return 0;
}

}  // namespace fontdemo
