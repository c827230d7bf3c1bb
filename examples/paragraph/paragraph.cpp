// Lays out a styled paragraph, breaks it into lines of a width, measures each
// line and draws them, into paragraph.png and paragraph.pdf (or the names
// given as arguments).
#include <host/host.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kText =
    "Typography is the craft of arranging type to make written language legible, readable "
    "and appealing when displayed. The arrangement of type involves selecting typefaces, "
    "point sizes, line lengths, line spacing and letter spacing: in short, a café of choices.";
constexpr double kLineWidth = 300.0;  // points
constexpr double kMargin = 18.0;
constexpr int32_t kLineWidthTag = 1;  // kATSULineWidthTag

// Offsets and lengths count UTF-16 code units: each character of the Basic
// Multilingual Plane is one, any other two. The UTF-8 text's lead bytes tell.
int32_t utf16Length(const std::string& utf8) {
  int32_t units = 0;
  for (unsigned char byte : utf8) {
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

int32_t fontNamed(host::Runtime& rt, const char* fullName) {
  // Name code 4 is the full name; platform 1 (Macintosh) records hold it in
  // MacRoman, which an ASCII name matches as it is; -1 is any language.
  const int32_t id = rt.callGlobal("ATSUFindFontFromNameVXN", {fullName, 4, 1, 0, -1}).asInteger();
  if (id == 0) throw host::HostError(std::string("no font named ") + fullName);
  return id;
}

host::Object newStyle(host::Runtime& rt, int32_t fontID, double size, uint32_t rgb) {
  host::Object style = rt.create("ATSUStyleVXN");
  style.call("Create");
  style.set("FontID", fontID);
  style.set("Size", size);
  style.set("TextColor", host::Color{rgb});
  host::requireNoError(style, "TextColor");
  return style;
}

struct Line {
  int32_t start, length;
  double width, ascent, descent;
};

// BreakLine gives each line's end; MeasureText its width and height.
std::vector<Line> breakIntoLines(host::Object& layout, int32_t textLength) {
  std::vector<Line> lines;
  for (int32_t start = 0; start < textLength;) {
    int32_t end = layout.call("BreakLine", {start, kLineWidth, true}).asInteger();
    if (layout.get("Lasterror").asInteger() != -8808) host::requireNoError(layout, "BreakLine");
    if (end <= start) end = start + 1;  // not even one character fits
    double before = 0, after = 0, ascent = 0, descent = 0;
    layout.call("MeasureText", {start, end - start, host::byRef(before), host::byRef(after),
                                host::byRef(ascent), host::byRef(descent)});
    host::requireNoError(layout, "MeasureText");
    lines.push_back({start, end - start, after - before, ascent, descent});
    start = end;
  }
  return lines;
}

void draw(host::Object& layout, const std::vector<Line>& lines, const std::string& path) {
  double height = 2 * kMargin;
  for (const Line& line : lines) height += line.ascent + line.descent;
  const double width = kLineWidth + 2 * kMargin;
  host::Graphics page(host::graphicsFormatOf(path), path, width, height, 144);
  page.fillRect(0, 0, width, height, {1, 1, 1, 1});
  layout.call("SetCGContext", {page.handle()});
  double baseline = height - kMargin;  // y grows upwards from the bottom
  for (const Line& line : lines) {
    baseline -= line.ascent;
    layout.call("DrawText", {line.start, line.length, kMargin, baseline});
    host::requireNoError(layout, "DrawText");
    baseline -= line.descent;
  }
  layout.call("SetCGContext", {0});  // the page goes away; the layout must not keep it
  page.finish();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string png = argc > 1 ? argv[1] : "paragraph.png";
  const std::string pdf = argc > 2 ? argv[2] : "paragraph.pdf";
  try {
    host::Runtime rt;
    rt.loadBundle(host::bundlePath("FontServices.bundle"));

    host::Object body = newStyle(rt, fontNamed(rt, "DejaVu Serif"), 13.0, 0x00202020);
    host::Object emphasis = newStyle(rt, fontNamed(rt, "DejaVu Serif"), 13.0, 0x00B03020);
    emphasis.set("Bold", true);
    emphasis.set("Italic", true);
    host::requireNoError(emphasis, "Italic");

    // One run for the whole text in the body style, then the first word in
    // the emphasis style; the runs' lengths and the styles go in as 32-bit
    // entries of two memory blocks.
    const std::string text = kText;
    const int32_t length = utf16Length(text);
    const int32_t bodyHandle = body.get("Handle").asInteger();
    host::Object runLengths = rt.makeMemoryBlock(4), styles = rt.makeMemoryBlock(4);
    std::memcpy(runLengths.memoryBlockData(), &length, 4);
    std::memcpy(styles.memoryBlockData(), &bodyHandle, 4);
    host::Object layout = rt.create("ATSUTextLayoutVXN");
    layout.call("CreateTextLayoutWithText", {text, 0, length, length, 1, runLengths, styles});
    host::requireNoError(layout, "CreateTextLayoutWithText");
    layout.call("SetRunStyle", {emphasis, 0, utf16Length("Typography")});
    host::requireNoError(layout, "SetRunStyle");
    // Every line justified to the width (layout control 1, the line width),
    // but the last, which keeps its natural width.
    layout.call("SetFixedLayoutControl", {kLineWidth, kLineWidthTag});
    layout.set("JustFactor", 1.0);
    host::requireNoError(layout, "JustFactor");

    const std::vector<Line> lines = breakIntoLines(layout, length);
    layout.set("LineJustFactor", 0.0, {lines.back().start});
    host::requireNoError(layout, "LineJustFactor");
    for (const Line& line : lines) {
      std::cout << "line " << line.start << '+' << line.length << ": " << line.width << " x "
                << line.ascent + line.descent << " pt\n";
    }
    draw(layout, lines, png);
    draw(layout, lines, pdf);
    std::cout << lines.size() << " lines drawn to " << png << " and " << pdf << '\n';
  } catch (const std::exception& error) {
    std::cerr << "paragraph: " << error.what() << '\n';
    return 1;
  }
}
