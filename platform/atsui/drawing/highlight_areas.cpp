/*
 * Turns a character range into the boxes its glyphs cover on one line, and gives those boxes out
 * as a cairo path or as Fixed trapezoids. findHighlightArea must succeed first: it finds and
 * shapes the line, then stores line, range, boxes and colour in the HighlightArea that the two
 * output functions read. The boxes hold only extents along the line; the output functions take the
 * height from the line's ascent and descent.
 */
#include "atsui/drawing/highlight_areas.h"

#include "atsui/lines/line_settings.h"
#include "quartz/colours.h"

#include <algorithm>
#include <cmath>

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
  for (size_t index = 0; index < line.glyphCount(); ++index) {
    const UniCharArrayOffset offset = line.glyphs[index].cluster;
    const bool selected = range.start <= offset && offset < range.end;
    if (!selected) {
      open = false;
      continue;
    }
    const GlyphPosition& position = line.positions[index];
    const double left = std::min(position.drawnX, position.drawnX + position.advance);
    const double right = std::max(position.drawnX, position.drawnX + position.advance);
    // Neighbouring selected glyphs grow one box and an unselected glyph closes it: advances 10 to
    // 15 and 15 to 20 give one box, 10 to 20.
    if (open) {
      boxes.back().first = std::min(boxes.back().first, left);
      boxes.back().second = std::max(boxes.back().second, right);
    } else {
      boxes.emplace_back(left, right);
      open = true;
    }
  }
  // Stretches without width go only once complete, as a glyph of zero advance may belong to a
  // wider box.
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                             [](const auto& box) { return box.second <= box.first; }),
              boxes.end());
  return boxes;
}

constexpr ATSURGBAlphaColor kSystemHighlight{0xB5 / 255.0f, 0xD5 / 255.0f, 1.0f, 1.0f};

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double nearestWhole(double value) {
  return std::floor(value + 0.5);
}

// One side of a box: its upper and lower corner.
struct BoxEdge {
  FixedPoint upper;
  FixedPoint lower;
};

BoxEdge edgeThroughFrame(const cairo_matrix_t& frame, double along, double top, double bottom,
                         EdgePlacement placement) {
  if (placement == EdgePlacement::WholePointsAlongLine) along = nearestWhole(along);
  double baseX = along, baseY = 0;
  cairo_matrix_transform_point(&frame, &baseX, &baseY);
  // The whole edge moves with its baseline point onto the pixel grid.
  const double shiftX = placement == EdgePlacement::WholePixels ? nearestWhole(baseX) - baseX : 0;
  const double shiftY = placement == EdgePlacement::WholePixels ? nearestWhole(baseY) - baseY : 0;
  // Both corners take the same shift, so the edge keeps its length and slope. With the baseline
  // point at (10.3, 20.6), a corner at (10.3, 8.6) lands on (10, 9).
  const auto corner = [&](double across) {
    double x = along, y = across;
    cairo_matrix_transform_point(&frame, &x, &y);
    return FixedPoint{toFixed(x + shiftX), toFixed(y + shiftY)};
  };
  return BoxEdge{corner(top), corner(bottom)};
}

}  // namespace

OSStatus findHighlightArea(const LayoutView& view, UniCharArrayOffset start, UniCharCount length,
                           HighlightArea* area) {
  const LineInputs& state = view.state();
  const std::optional<TextSpan> range = spanInText(state, start, length);
  if (!range) return kATSUInvalidTextRangeErr;
  // Only this line's glyphs are searched, so a range running past its end gets no boxes for the
  // rest.
  const TextSpan line = lineHolding(state, *view.softBreaks, range->start);
  if (OSStatus status = truncatedLine(view, line.start, line.end - line.start, &area->line)) {
    return status;
  }
  area->range = *range;
  area->boxes = rangeBoxes(*area->line, *range);
  const std::optional<quartz::ColourComponents> colour =
      quartz::colourComponents(readLineSettings(state, line.start).highlightColour);
  area->colour = colour ? ATSURGBAlphaColor{colour->red, colour->green, colour->blue, colour->alpha}
                        : kSystemHighlight;
  return noErr;
}

// Adds to the current path without clearing or painting it.
void appendAreaPath(cairo_t* cairo, const HighlightArea& area) {
  const ShapedLine& line = *area.line;
  for (const auto& [left, right] : area.boxes) {
    cairo_rectangle(cairo, left, -line.lineAscent, right - left,
                    line.lineAscent + line.lineDescent);
  }
}

std::vector<ATSTrapezoid> areaTrapezoids(const HighlightArea& area, const cairo_matrix_t& frame,
                                         EdgePlacement placement) {
  const double top = -area.line->lineAscent, bottom = area.line->lineDescent;
  std::vector<ATSTrapezoid> trapezoids;
  for (const auto& [left, right] : area.boxes) {
    // Each edge is rounded by itself, so widths can change: at whole points, 10.4 to 20.6 becomes
    // 10 to 21.
    const BoxEdge start = edgeThroughFrame(frame, left, top, bottom, placement);
    const BoxEdge end = edgeThroughFrame(frame, right, top, bottom, placement);
    trapezoids.push_back(ATSTrapezoid{start.upper, end.upper, end.lower, start.lower});
  }
  return trapezoids;
}

}  // namespace platform::atsui
