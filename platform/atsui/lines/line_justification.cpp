/*
 * Turns the pen positions that shaping left in x into drawnX, in one pass over the glyphs that
 * carries a running shift. placeInLineWidth asks justificationDelta how much the line should grow
 * or shrink and gapShares which gaps take it, then spreads the one over the other. The line's
 * positions and advance must be final by then, tab stops included. Neither is changed, so both
 * still describe the line before justification.
 */
#include "atsui/lines/line_justification.h"

#include <algorithm>
#include <vector>

#include <ApplicationServices/ATSLayoutTypes.h>

namespace platform::atsui {
namespace {

bool isWordSpace(UniChar character) {
  return character == 0x0020 || character == 0x00A0 || character == 0x3000 ||
         (character >= 0x2000 && character <= 0x200A);
}

// The width the line grows (or, negative, shrinks) by.
double justificationDelta(const LineSettings& settings, bool lastLine, double natural) {
  const ATSLineLayoutOptions options = settings.options;
  if ((options & kATSLineDisableAllJustification) != 0) return 0;
  if (lastLine && (options & kATSLineLastNoJustification) != 0) return 0;
  // With width 300, natural width 260 and factor 0.5 the line grows by 20. At natural width 320 it
  // shrinks by 10, or by nothing when negative justification is disabled.
  double delta = (settings.width - natural) * settings.justification;
  if ((options & kATSLineDisableNegativeJustification) != 0) delta = std::max(0.0, delta);
  return delta;
}

// How many shares of the delta go after each glyph: one after each space
// with a visible glyph on both sides, or else one at each cluster boundary;
// only after the last tab.
std::vector<int> gapShares(const ShapedLine& line, ConstUniCharArrayPtr text) {
  const size_t count = line.glyphCount();
  std::vector<int> shares(count, 0);
  size_t first = 0;
  for (size_t index = 0; index < count; ++index) {
    // Gaps up to the last tab get no share, since widening them would move text the tab has
    // already aligned.
    if (text[line.glyphs[index].cluster] == 0x0009) first = index + 1;
  }
  auto isSpace = [&](size_t index) { return isWordSpace(text[line.glyphs[index].cluster]); };
  // With no ink after the tab these values leave the next loop empty.
  size_t firstInk = count, lastInk = 0;
  for (size_t index = first; index < count; ++index) {
    if (isSpace(index)) continue;
    firstInk = std::min(firstInk, index);
    lastInk = index;
  }
  bool anySpace = false;
  for (size_t index = firstInk; index < lastInk; ++index) {
    // For the glyphs "a b c " the shares fall on indexes 1 and 3; the final space lies past
    // lastInk.
    if (!isSpace(index) || line.positions[index].advance == 0) continue;
    shares[index] = 1;
    anySpace = true;
  }
  if (anySpace) return shares;
  for (size_t index = first; index + 1 < count; ++index) {
    // Glyphs of one cluster, such as a base and its mark, are not pulled apart.
    if (line.glyphs[index + 1].cluster != line.glyphs[index].cluster) shares[index] = 1;
  }
  return shares;
}

}  // namespace

void placeInLineWidth(const LineSettings& settings, bool lastLine, ConstUniCharArrayPtr text,
                      UniCharArrayOffset hangingFrom, ShapedLine* line) {
  // Done before the early return, so a line without a width still gets its drawn places.
  for (GlyphPosition& position : line->positions) position.drawnX = position.x;
  const size_t count = line->glyphCount();
  if (settings.width <= 0 || count == 0) return;
  double hanging = 0;
  for (size_t index = 0; index < count; ++index) {
    if (line->glyphs[index].cluster >= hangingFrom) hanging += line->positions[index].advance;
  }
  const double inked = line->advance - hanging;
  double delta = justificationDelta(settings, lastLine, inked);
  const std::vector<int> shares = gapShares(*line, text);
  int shareCount = 0;
  for (int share : shares) shareCount += share;
  // A line with nowhere to stretch, a single cluster say, leaves its whole remainder to the flush
  // factor.
  if (shareCount == 0) delta = 0;
  const double perShare = shareCount == 0 ? 0 : delta / shareCount;
  const double left = settings.width - (inked + delta);
  // The shift is measured from the left, so a right-to-left line mirrors the factor: flush 0 puts
  // all the remainder at its left.
  const double flush = settings.rightToLeft ? 1 - settings.flush : settings.flush;
  // The hanging whitespace of a right-to-left line lies at its left.
  double shift = left * flush - (settings.rightToLeft ? hanging : 0);
  for (size_t index = 0; index < count; ++index) {
    GlyphPosition& position = line->positions[index];
    position.drawnX = position.x + shift;
    // Added after the glyph is placed, so a share moves just the glyphs that follow.
    shift += perShare * shares[index];
  }
}

}  // namespace platform::atsui
