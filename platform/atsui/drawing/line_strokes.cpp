#include "atsui/drawing/line_strokes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <hb-ot.h>

#include "atsui/drawing/mark_styles.h"
#include "atsui/faces/hb_font_cache.h"

namespace platform::atsui {
namespace {

enum class Kind { Underline, Strike };

// Where a font puts a stroke, in points at the glyph's size: the top of the
// stroke above the baseline (negative below) and its thickness.
struct StrokePlace {
  double top;
  double thickness;
};

// The post table's underline, else a fourteenth of the em an eighth below
// the baseline; OS/2's strike-out, else the underline's thickness at half
// the x-height (half of half the em without one).
StrokePlace strokePlace(ATSUFontID font, double size, Kind kind) {
  const HarfBuzzFont hb = harfBuzzFont(font);
  const double toPoints = hb ? size / hb.unitsPerEm() : 0;
  auto metric = [&](hb_ot_metrics_tag_t tag) -> std::optional<double> {
    hb_position_t value = 0;
    if (!hb || !hb_ot_metrics_get_position(hb.get(), tag, &value)) return std::nullopt;
    return value * toPoints;
  };
  std::optional<double> thickness = metric(HB_OT_METRICS_TAG_UNDERLINE_SIZE);
  if (!thickness || *thickness <= 0) thickness = size / 14;
  if (kind == Kind::Underline) {
    return {metric(HB_OT_METRICS_TAG_UNDERLINE_OFFSET).value_or(-size / 8), *thickness};
  }
  const std::optional<double> strikeSize = metric(HB_OT_METRICS_TAG_STRIKEOUT_SIZE);
  const std::optional<double> strikeOffset = metric(HB_OT_METRICS_TAG_STRIKEOUT_OFFSET);
  if (strikeSize && strikeOffset && *strikeSize > 0) return {*strikeOffset, *strikeSize};
  const std::optional<double> xHeight = metric(HB_OT_METRICS_TAG_X_HEIGHT);
  const double half = (xHeight && *xHeight > 0 ? *xHeight : size / 2) / 2;
  return {half + *thickness / 2, *thickness};
}

// An upright glyph of a vertical line has its em box centred on the line:
// its underline runs beside that box on the left, as below a horizontal
// one's baseline, and its strike-through down the line's centre.
StrokePlace uprightPlace(const StrokePlace& place, double size, Kind kind) {
  if (kind == Kind::Underline) return {place.top - size / 2, place.thickness};
  return {place.thickness / 2, place.thickness};
}

const StrokeStyle& strokeOf(const MarkStyle& marks, Kind kind) {
  return kind == Kind::Underline ? marks.underline : marks.strike;
}

// Glyphs [begin, end) that share one stroke, from the run firstRun on.
struct Stretch {
  size_t begin, end;
  size_t firstRun;
  int count;
  double top;  // y down: the lowest top, the greatest thickness
  double thickness;
};

bool sameColour(const ATSURGBAlphaColor& a, const ATSURGBAlphaColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

void addStrokes(const ShapedLine& line, const Stretch& stretch, const LineMarkStyles& styles,
                Kind kind, std::vector<Stroke>* strokes) {
  // The stretch runs from its leftmost glyph edge to its rightmost; colour
  // changes cut it where the next glyph starts.
  double left = HUGE_VAL, right = -HUGE_VAL;
  for (size_t index = stretch.begin; index < stretch.end; ++index) {
    const GlyphPosition& position = line.positions[index];
    left = std::min(left, position.drawnX);
    right = std::max(right, position.drawnX + position.advance);
  }
  // The second of a double underline lies below the first; a double
  // strike-through is two strokes around where the single one is.
  std::vector<double> tops{stretch.top};
  if (stretch.count == 2) {
    tops =
        kind == Kind::Underline
            ? std::vector<double>{stretch.top, stretch.top + 2 * stretch.thickness}
            : std::vector<double>{stretch.top - stretch.thickness, stretch.top + stretch.thickness};
  }
  size_t segmentStart = stretch.begin;
  double segmentLeft = left;
  const ATSURGBAlphaColor* colour = &strokeOf(styles.of(stretch.firstRun), kind).colour;
  auto addSegment = [&](double segmentRight) {
    for (double top : tops) {
      strokes->push_back(
          {segmentLeft, top, segmentRight, top + stretch.thickness, *colour, segmentStart});
    }
  };
  // Colours change only where runs do.
  for (size_t run = stretch.firstRun + 1;
       run < line.runs.size() && line.runs[run].begin < stretch.end; ++run) {
    const ATSURGBAlphaColor& next = strokeOf(styles.of(run), kind).colour;
    if (sameColour(next, *colour)) continue;
    const size_t start = line.runs[run].begin;
    const double segmentRight = std::clamp(line.positions[start].drawnX, segmentLeft, right);
    addSegment(segmentRight);
    segmentStart = start;
    segmentLeft = segmentRight;
    colour = &next;
  }
  addSegment(right);
}

void addKind(const ShapedLine& line, const LineMarkStyles& styles, Kind kind,
             std::vector<Stroke>* strokes) {
  std::optional<Stretch> open;
  auto close = [&] {
    if (open) addStrokes(line, *open, styles, kind, strokes);
    open.reset();
  };
  for (size_t runIndex = 0; runIndex < line.runs.size(); ++runIndex) {
    const GlyphRun& run = line.runs[runIndex];
    const StrokeStyle& stroke = strokeOf(styles.of(runIndex), kind);
    if (!stroke.on) {
      close();
      continue;
    }
    const StrokePlace place =
        run.upright ? uprightPlace(strokePlace(run.font, run.size, kind), run.size, kind)
                    : strokePlace(run.font, run.size, kind);
    for (size_t index = run.begin; index < run.end; ++index) {
      // Glyphs on another baseline (shifted, or marks moved across the
      // line) have a stroke of their own.
      const double y = line.positions[index].y;
      if (open && (open->count != stroke.count || line.positions[open->begin].y != y)) close();
      const double top = -y - place.top;  // y down
      if (!open) {
        open = Stretch{index, index + 1, runIndex, stroke.count, top, place.thickness};
      } else {
        open->end = index + 1;
        open->top = std::max(open->top, top);
        open->thickness = std::max(open->thickness, place.thickness);
      }
    }
  }
  close();
}

}  // namespace

OSStatus lineStrokes(const ShapedLine& line, std::vector<Stroke>* strokes) {
  LineMarkStyles styles;
  if (OSStatus status = styles.read(line)) return status;
  lineStrokes(line, styles, strokes);
  return noErr;
}

void lineStrokes(const ShapedLine& line, const LineMarkStyles& styles,
                 std::vector<Stroke>* strokes) {
  strokes->clear();
  if (!styles.anyStroke()) return;
  addKind(line, styles, Kind::Underline, strokes);
  addKind(line, styles, Kind::Strike, strokes);
}

}  // namespace platform::atsui
