#include "atsui/drawing/highlight_areas.h"

#include "atsui/lines/line_settings.h"
#include "quartz/colours.h"

#include <algorithm>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/layouts/soft_break_lines.h"
#include "atsui/lines/line_truncation.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

// The stretches of glyphs, in visual order, whose characters lie in range.
// A glyph belongs to the first character of its cluster.
std::vector<std::pair<double, double>> rangeBoxes(const ShapedLine& line, const TextSpan& range) {
  std::vector<std::pair<double, double>> boxes;
  bool open = false;
  for (const PositionedGlyph& glyph : line.glyphs) {
    const bool selected = range.start <= glyph.offset && glyph.offset < range.end;
    if (!selected) {
      open = false;
      continue;
    }
    const double left = std::min(glyph.drawnX, glyph.drawnX + glyph.advance);
    const double right = std::max(glyph.drawnX, glyph.drawnX + glyph.advance);
    if (open) {
      boxes.back().first = std::min(boxes.back().first, left);
      boxes.back().second = std::max(boxes.back().second, right);
    } else {
      boxes.emplace_back(left, right);
      open = true;
    }
  }
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                             [](const auto& box) { return box.second <= box.first; }),
              boxes.end());
  return boxes;
}

constexpr ATSURGBAlphaColor kSystemHighlight{0xB5 / 255.0f, 0xD5 / 255.0f, 1.0f, 1.0f};

FixedPoint throughFrame(const cairo_matrix_t& frame, double x, double y) {
  cairo_matrix_transform_point(&frame, &x, &y);
  return FixedPoint{toFixed(x), toFixed(y)};
}

}  // namespace

OSStatus findHighlightArea(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                           HighlightArea* area) {
  const std::optional<LayoutState> state = snapshotLayout(layout);
  if (!state) return kATSUInvalidTextLayoutErr;
  const std::optional<TextSpan> range = spanInText(*state, start, length);
  if (!range) return kATSUInvalidTextRangeErr;
  const TextSpan line = lineHolding(*state, range->start);
  if (OSStatus status =
          truncatedLine(layout, *state, line.start, line.end - line.start, &area->line)) {
    return status;
  }
  area->range = *range;
  area->boxes = rangeBoxes(*area->line, *range);
  const std::optional<quartz::ColourComponents> colour =
      quartz::colourComponents(readLineSettings(*state, line.start).highlightColour);
  area->colour = colour ? ATSURGBAlphaColor{colour->red, colour->green, colour->blue, colour->alpha}
                        : kSystemHighlight;
  return noErr;
}

void appendAreaPath(cairo_t* cairo, const HighlightArea& area) {
  const ShapedLine& line = *area.line;
  for (const auto& [left, right] : area.boxes) {
    cairo_rectangle(cairo, left, -line.lineAscent, right - left,
                    line.lineAscent + line.lineDescent);
  }
}

std::vector<ATSTrapezoid> areaTrapezoids(const HighlightArea& area, const cairo_matrix_t& frame) {
  const double top = -area.line->lineAscent, bottom = area.line->lineDescent;
  std::vector<ATSTrapezoid> trapezoids;
  for (const auto& [left, right] : area.boxes) {
    trapezoids.push_back(
        ATSTrapezoid{throughFrame(frame, left, top), throughFrame(frame, right, top),
                     throughFrame(frame, right, bottom), throughFrame(frame, left, bottom)});
  }
  return trapezoids;
}

}  // namespace platform::atsui
