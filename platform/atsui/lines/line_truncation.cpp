#include "atsui/lines/line_truncation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>

#include <hb.h>

#include "atsui/faces/hb_font_cache.h"
#include "atsui/layouts/layout_ranges.h"
#include "atsui/lines/break_opportunities.h"
#include "atsui/lines/line_justification.h"
#include "atsui/lines/line_settings.h"
#include "atsui/lines/upright_glyphs.h"

namespace platform::atsui {
namespace {

constexpr hb_codepoint_t kEllipsis = 0x2026;

// The ellipsis in the run, direction and place across the line of the glyph
// it stands for: one glyph (upright, the font's vertical form of it), or
// three periods.
struct Ellipsis {
  GlyphRun run;
  std::vector<GlyphID> glyphs;
  double advance = 0;  // each glyph's
  GlyphOrigin origin;
  bool rightToLeft = false;
  double y = 0;

  double width() const {
    double width = 0;
    for (size_t index = 0; index < glyphs.size(); ++index) width += advance;
    return width;
  }
};

Ellipsis ellipsisLike(const ShapedLine& line, size_t model) {
  Ellipsis ellipsis;
  ellipsis.run = line.runOf(model);
  ellipsis.rightToLeft = line.glyphs[model].rightToLeft;
  ellipsis.y = line.positions[model].y;
  const GlyphRun& run = ellipsis.run;
  const HarfBuzzFont font = harfBuzzFont(run.font);
  if (!font) return ellipsis;
  hb_codepoint_t glyph = 0;
  hb_codepoint_t character = kEllipsis;
  int count = 1;
  if (!hb_font_get_nominal_glyph(font.get(), kEllipsis, &glyph) || glyph == 0) {
    if (!hb_font_get_nominal_glyph(font.get(), '.', &glyph)) return ellipsis;
    character = '.';
    count = 3;
  }
  const bool upright = run.upright;
  if (upright) glyph = uprightGlyph(font, static_cast<UChar32>(character));
  const double toPoints = run.size / font.unitsPerEm();
  ellipsis.advance =
      lineAdvance(font, glyph, upright) * toPoints * (upright ? run.matrix.d : run.matrix.a);
  const GlyphVector origin = verticalOrigin(font, glyph, upright);
  const GlyphVector toOrigin =
      intoLine(run.matrix, {-origin.x * toPoints, -origin.y * toPoints}, upright);
  ellipsis.origin = {toOrigin.x, toOrigin.y};
  ellipsis.glyphs.assign(count, static_cast<GlyphID>(glyph));
  return ellipsis;
}

double widthOf(const ShapedLine& line, size_t begin, size_t end) {
  double width = 0;
  for (size_t index = begin; index < end; ++index) width += line.positions[index].advance;
  return width;
}

// The glyphs kept before the cut [0, head) and after it [tail, size), whole
// clusters only, so that they and the ellipsis fit in width; where (0 start,
// 1 end, 0.5 middle) says how the room is shared. A cut at an end keeps
// nothing beyond the ellipsis, whatever room the last cluster before it left.
std::pair<size_t, size_t> keptGlyphs(const ShapedLine& line, double room, double where) {
  const std::vector<ShapedGlyph>& glyphs = line.glyphs;
  size_t head = 0, tail = line.glyphCount();
  auto clusterEnd = [&](size_t from) {
    size_t to = from + 1;
    while (to < glyphs.size() && glyphs[to].cluster == glyphs[from].cluster) ++to;
    return to;
  };
  auto clusterStart = [&](size_t to) {
    size_t from = to - 1;
    while (from > 0 && glyphs[from - 1].cluster == glyphs[to - 1].cluster) --from;
    return from;
  };
  const double headRoom = room * where;
  double used = 0;
  while (where > 0 && head < tail) {
    const size_t next = clusterEnd(head);
    const double more = widthOf(line, head, next);
    if (used + more > headRoom) break;
    used += more;
    head = next;
  }
  while (where < 1 && tail > head) {
    const size_t previous = clusterStart(tail);
    const double more = widthOf(line, previous, tail);
    if (used + more > room) break;
    used += more;
    tail = previous;
  }
  return {head, tail};
}

// Lays a truncated line's glyphs one after the other.
class TruncatedGlyphs {
 public:
  explicit TruncatedGlyphs(ShapedLine* line) : line_(line) {}

  // The glyphs [begin, end) of from, in their runs; deleted ones keep their
  // records without their glyphs or advances.
  void copy(const ShapedLine& from, size_t begin, size_t end, bool deleted) {
    for (const GlyphRun& run : from.runs) {
      const size_t first = std::max(run.begin, begin), last = std::min(run.end, end);
      if (first >= last) continue;
      line_->openRun(run);
      for (size_t index = first; index < last; ++index) {
        ShapedGlyph glyph = from.glyphs[index];
        if (deleted) glyph.id = kATSDeletedGlyphcode;
        place(glyph, from.positions[index].y, deleted ? 0 : from.positions[index].advance,
              from.originOf(index));
      }
    }
  }

  void add(const Ellipsis& ellipsis, UniCharArrayOffset cluster) {
    if (ellipsis.glyphs.empty()) return;
    line_->openRun(ellipsis.run);
    for (GlyphID glyph : ellipsis.glyphs) {
      place({glyph, ellipsis.rightToLeft, cluster}, ellipsis.y, ellipsis.advance, ellipsis.origin);
    }
  }

  double pen() const { return pen_; }

 private:
  void place(const ShapedGlyph& glyph, double y, double advance, const GlyphOrigin& origin) {
    line_->appendGlyph(glyph, {pen_, y, advance, pen_}, origin);
    pen_ += advance;
  }

  ShapedLine* const line_;
  double pen_ = 0;
};

// The line with [head, tail) replaced by the ellipsis and kept as deleted
// glyphs, laid out again along its width.
ShapedLine cut(const ShapedLine& line, size_t head, size_t tail, const Ellipsis& ellipsis) {
  ShapedLine truncated;
  truncated.ascent = line.ascent;
  truncated.descent = line.descent;
  truncated.vertical = line.vertical;
  truncated.rotation = line.rotation;
  truncated.lineAscent = line.lineAscent;
  truncated.lineDescent = line.lineDescent;
  truncated.reserve(line.glyphCount() + ellipsis.glyphs.size());
  TruncatedGlyphs glyphs(&truncated);
  glyphs.copy(line, 0, head, false);
  glyphs.add(ellipsis, line.glyphs[head < tail ? head : tail - 1].cluster);
  glyphs.copy(line, head, tail, true);
  glyphs.copy(line, tail, line.glyphCount(), false);
  truncated.advance = glyphs.pen();
  return truncated;
}

// The shaped line cut to its width when its controls ask for it.
OSStatus truncateToWidth(const LineInputs& state, const TextSpan& span,
                         std::shared_ptr<const ShapedLine>* line) {
  const ShapedLine& whole = **line;
  if (whole.glyphCount() == 0 || !LineControls(state, span.start).truncates()) return noErr;
  const LineSettings settings = readLineSettings(state, span.start);
  const ATSULineTruncation position = settings.truncation & kATSUTruncateSpecificationMask;
  if (position == kATSUTruncateNone || settings.width <= 0 ||
      whole.advance <= settings.width + 1e-6) {
    return noErr;
  }
  // The start and end of a right-to-left line are at its right and left.
  double where = position == kATSUTruncateMiddle ? 0.5 : position == kATSUTruncateEnd ? 1 : 0;
  if (settings.rightToLeft && position != kATSUTruncateMiddle) where = 1 - where;
  // The ellipsis takes the face of the text on the side kept next to it.
  const double room =
      settings.width - ellipsisLike(whole, where > 0 ? 0 : whole.glyphCount() - 1).width();
  auto [head, tail] = keptGlyphs(whole, std::max(room, 0.0), where);
  if (head == tail) return noErr;  // nothing wide enough to remove: as it is
  auto truncated = std::make_shared<ShapedLine>(
      cut(whole, head, tail, ellipsisLike(whole, head > 0 ? head - 1 : tail)));
  placeInLineWidth(settings, span.end == state.end(), state.text,
                   endWithoutHangingSpace(state.text, span.start, span.end), truncated.get());
  *line = std::move(truncated);
  return noErr;
}

}  // namespace

OSStatus truncatedLine(const LayoutView& view, UniCharArrayOffset lineStart,
                       UniCharCount lineLength, std::shared_ptr<const ShapedLine>* line) {
  return shownLine(view, lineStart, lineLength, truncateToWidth, line);
}

}  // namespace platform::atsui
