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

// Glyphs [begin, end) that share one stroke, with their colours.
struct Stretch {
  size_t begin, end;
  int count;
  double top;  // y down: the lowest top, the greatest thickness
  double thickness;
};

bool sameBaseline(const PositionedGlyph& a, const PositionedGlyph& b) {
  return a.y == b.y;
}

void addStrokes(const ShapedLine& line, const Stretch& stretch, const LineMarkStyles& styles,
                Kind kind, std::vector<Stroke>* strokes) {
  // The stretch runs from its leftmost glyph edge to its rightmost; colour
  // changes cut it where the next glyph starts.
  double left = HUGE_VAL, right = -HUGE_VAL;
  for (size_t index = stretch.begin; index < stretch.end; ++index) {
    const PositionedGlyph& glyph = line.glyphs[index];
    left = std::min(left, glyph.drawnX);
    right = std::max(right, glyph.drawnX + glyph.advance);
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
  for (size_t index = stretch.begin + 1; index <= stretch.end; ++index) {
    const ATSURGBAlphaColor& colour = strokeOf(styles.of(segmentStart), kind).colour;
    if (index < stretch.end) {
      const ATSURGBAlphaColor& next = strokeOf(styles.of(index), kind).colour;
      if (next.red == colour.red && next.green == colour.green && next.blue == colour.blue &&
          next.alpha == colour.alpha) {
        continue;
      }
    }
    const double segmentRight =
        index < stretch.end ? std::clamp(line.glyphs[index].drawnX, segmentLeft, right) : right;
    for (double top : tops) {
      strokes->push_back(
          {segmentLeft, top, segmentRight, top + stretch.thickness, colour, segmentStart});
    }
    segmentStart = index;
    segmentLeft = segmentRight;
  }
}

void addKind(const ShapedLine& line, const LineMarkStyles& styles, Kind kind,
             std::vector<Stroke>* strokes) {
  std::optional<Stretch> open;
  auto close = [&] {
    if (open) addStrokes(line, *open, styles, kind, strokes);
    open.reset();
  };
  for (size_t index = 0; index < line.glyphs.size(); ++index) {
    const PositionedGlyph& glyph = line.glyphs[index];
    const StrokeStyle& stroke = strokeOf(styles.of(index), kind);
    if (!stroke.on) {
      close();
      continue;
    }
    if (open && (open->count != stroke.count || !sameBaseline(line.glyphs[open->begin], glyph))) {
      close();
    }
    const StrokePlace place =
        glyph.upright ? uprightPlace(strokePlace(glyph.font, glyph.size, kind), glyph.size, kind)
                      : strokePlace(glyph.font, glyph.size, kind);
    const double top = -glyph.y - place.top;  // y down
    if (!open) {
      open = Stretch{index, index + 1, stroke.count, top, place.thickness};
    } else {
      open->end = index + 1;
      open->top = std::max(open->top, top);
      open->thickness = std::max(open->thickness, place.thickness);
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
