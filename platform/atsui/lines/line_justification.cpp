/*
 * Turns a shaped line's natural glyph positions into drawn ones. placeInLineWidth measures the
 * line without its hanging whitespace, takes the amount to stretch or shrink from
 * justificationDelta and the gaps that take it from gapShares, then walks the glyphs with a
 * running shift. Only drawnX is written; x and the line's advance stay as shaped.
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
  // Width 100 and natural 80 at factor 0.5 give 10; natural 120 gives -10, unless shrinking is
  // disabled.
  double delta = (settings.width - natural) * settings.justification;
  if ((options & kATSLineDisableNegativeJustification) != 0) delta = std::max(0.0, delta);
  return delta;
}

// How many shares of the delta go after each glyph: one after each space
// with a visible glyph on both sides, or else one at each cluster boundary;
// only after the last tab.
std::vector<int> gapShares(const std::vector<PositionedGlyph>& glyphs, ConstUniCharArrayPtr text) {
  std::vector<int> shares(glyphs.size(), 0);
  size_t first = 0;
  for (size_t index = 0; index < glyphs.size(); ++index) {
    if (text[glyphs[index].offset] == 0x0009) first = index + 1;
  }
  auto isSpace = [&](size_t index) { return isWordSpace(text[glyphs[index].offset]); };
  // With no visible glyph these starting values keep the gap loop from running.
  size_t firstInk = glyphs.size(), lastInk = 0;
  for (size_t index = first; index < glyphs.size(); ++index) {
    if (isSpace(index)) continue;
    firstInk = std::min(firstInk, index);
    lastInk = index;
  }
  bool anySpace = false;
  for (size_t index = firstInk; index < lastInk; ++index) {
    if (!isSpace(index) || glyphs[index].advance == 0) continue;
    shares[index] = 1;
    anySpace = true;
  }
  if (anySpace) return shares;
  // Glyphs of one cluster share an offset and stay together: offsets 4, 4, 5 give shares 0, 1, 0.
  for (size_t index = first; index + 1 < glyphs.size(); ++index) {
    if (glyphs[index + 1].offset != glyphs[index].offset) shares[index] = 1;
  }
  return shares;
}

}  // namespace

void placeInLineWidth(const LineSettings& settings, bool lastLine, ConstUniCharArrayPtr text,
                      UniCharArrayOffset hangingFrom, ShapedLine* line) {
  std::vector<PositionedGlyph>& glyphs = line->glyphs;
  // Set before the early return, so a line without a width still has its places.
  for (PositionedGlyph& glyph : glyphs) glyph.drawnX = glyph.x;
  if (settings.width <= 0 || glyphs.empty()) return;
  double hanging = 0;
  for (const PositionedGlyph& glyph : glyphs) {
    if (glyph.offset >= hangingFrom) hanging += glyph.advance;
  }
  const double inked = line->advance - hanging;
  double delta = justificationDelta(settings, lastLine, inked);
  const std::vector<int> shares = gapShares(glyphs, text);
  int shareCount = 0;
  for (int share : shares) shareCount += share;
  // No gap can absorb the delta, so the flush below gets the whole remainder.
  if (shareCount == 0) delta = 0;
  const double perShare = shareCount == 0 ? 0 : delta / shareCount;
  const double left = settings.width - (inked + delta);
  // Flush 0 of a right-to-left line becomes 1: all the remaining width goes to its left.
  const double flush = settings.rightToLeft ? 1 - settings.flush : settings.flush;
  // The hanging whitespace of a right-to-left line lies at its left.
  double shift = left * flush - (settings.rightToLeft ? hanging : 0);
  for (size_t index = 0; index < glyphs.size(); ++index) {
    glyphs[index].drawnX = glyphs[index].x + shift;
    // Added once the glyph is placed, so its share moves only the glyphs after it.
    shift += perShare * shares[index];
  }
}

}  // namespace platform::atsui
