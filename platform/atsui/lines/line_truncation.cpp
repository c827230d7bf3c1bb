#include "atsui/lines/line_truncation.h"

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

// The ellipsis in the face, size and orientation of the glyph it stands
// for: one glyph (upright, the font's vertical form of it), or three periods.
std::vector<PositionedGlyph> ellipsisLike(const PositionedGlyph& model) {
  std::vector<PositionedGlyph> glyphs;
  const HarfBuzzFont font = harfBuzzFont(model.font);
  if (!font) return glyphs;
  hb_codepoint_t glyph = 0;
  hb_codepoint_t character = kEllipsis;
  int count = 1;
  if (!hb_font_get_nominal_glyph(font.get(), kEllipsis, &glyph) || glyph == 0) {
    if (!hb_font_get_nominal_glyph(font.get(), '.', &glyph)) return glyphs;
    character = '.';
    count = 3;
  }
  const bool upright = model.upright;
  if (upright) glyph = uprightGlyph(font, static_cast<UChar32>(character));
  const double toPoints = model.size / font.unitsPerEm();
  const double advance =
      lineAdvance(font, glyph, upright) * toPoints * (upright ? model.matrix.d : model.matrix.a);
  const GlyphVector origin = verticalOrigin(font, glyph, upright);
  const GlyphVector toOrigin =
      intoLine(model.matrix, {-origin.x * toPoints, -origin.y * toPoints}, upright);
  for (int index = 0; index < count; ++index) {
    PositionedGlyph dot = model;
    dot.glyph = static_cast<GlyphID>(glyph);
    dot.advance = advance;
    dot.originAlong = toOrigin.x;
    dot.originAcross = toOrigin.y;
    glyphs.push_back(dot);
  }
  return glyphs;
}

double widthOf(const std::vector<PositionedGlyph>& glyphs, size_t begin, size_t end) {
  double width = 0;
  for (size_t index = begin; index < end; ++index) width += glyphs[index].advance;
  return width;
}

// The glyphs kept before the cut [0, head) and after it [tail, size), whole
// clusters only, so that they and the ellipsis fit in width; where (0 start,
// 1 end, 0.5 middle) says how the room is shared. A cut at an end keeps
// nothing beyond the ellipsis, whatever room the last cluster before it left.
std::pair<size_t, size_t> keptGlyphs(const std::vector<PositionedGlyph>& glyphs, double room,
                                     double where) {
  size_t head = 0, tail = glyphs.size();
  auto clusterEnd = [&](size_t from) {
    size_t to = from + 1;
    while (to < glyphs.size() && glyphs[to].offset == glyphs[from].offset) ++to;
    return to;
  };
  auto clusterStart = [&](size_t to) {
    size_t from = to - 1;
    while (from > 0 && glyphs[from - 1].offset == glyphs[to - 1].offset) --from;
    return from;
  };
  const double headRoom = room * where;
  double used = 0;
  while (where > 0 && head < tail) {
    const size_t next = clusterEnd(head);
    const double more = widthOf(glyphs, head, next);
    if (used + more > headRoom) break;
    used += more;
    head = next;
  }
  while (where < 1 && tail > head) {
    const size_t previous = clusterStart(tail);
    const double more = widthOf(glyphs, previous, tail);
    if (used + more > room) break;
    used += more;
    tail = previous;
  }
  return {head, tail};
}

// The line with [head, tail) replaced by the ellipsis and kept as deleted
// glyphs, laid out again along its width.
ShapedLine cut(const ShapedLine& line, size_t head, size_t tail,
               const std::vector<PositionedGlyph>& ellipsis) {
  ShapedLine truncated = line;
  truncated.glyphs.clear();
  double x = 0;
  auto place = [&](PositionedGlyph glyph) {
    glyph.x = x;
    x += glyph.advance;
    truncated.glyphs.push_back(glyph);
  };
  for (size_t index = 0; index < head; ++index) place(line.glyphs[index]);
  for (PositionedGlyph dot : ellipsis) {
    dot.offset = line.glyphs[head < tail ? head : tail - 1].offset;
    place(dot);
  }
  for (size_t index = head; index < tail; ++index) {
    PositionedGlyph removed = line.glyphs[index];
    removed.glyph = kATSDeletedGlyphcode;
    removed.advance = 0;
    place(removed);
  }
  for (size_t index = tail; index < line.glyphs.size(); ++index) place(line.glyphs[index]);
  truncated.advance = x;
  return truncated;
}

// The shaped line cut to its width when its controls ask for it.
OSStatus truncateToWidth(const LineInputs& state, const TextSpan& span,
                         std::shared_ptr<const ShapedLine>* line) {
  const ShapedLine& whole = **line;
  if (whole.glyphs.empty()) return noErr;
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
  const std::vector<PositionedGlyph> probe =
      ellipsisLike(where > 0 ? whole.glyphs.front() : whole.glyphs.back());
  const double room = settings.width - widthOf(probe, 0, probe.size());
  auto [head, tail] = keptGlyphs(whole.glyphs, std::max(room, 0.0), where);
  if (head == tail) return noErr;  // nothing wide enough to remove: as it is
  const std::vector<PositionedGlyph> ellipsis =
      ellipsisLike(whole.glyphs[head > 0 ? head - 1 : tail]);
  auto truncated = std::make_shared<ShapedLine>(cut(whole, head, tail, ellipsis));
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
