/*
 * Turns a shaped line's glyph advances into running totals once, so that each later width query is
 * a binary search, not a new sum.
 */
#include "atsui/lines/prefix_widths.h"

#include <algorithm>
#include <utility>

namespace platform::atsui {
namespace {

using GlyphPlace = std::pair<UniCharArrayOffset, double>;  // offset, advance

GlyphPlace placeOf(const PositionedGlyph& glyph) {
  return {glyph.offset, glyph.advance};
}

}  // namespace

PrefixWidths::PrefixWidths(const ShapedLine& line) {
  const std::vector<PositionedGlyph>& glyphs = line.glyphs;
  for (const PositionedGlyph& glyph : glyphs) em_ = std::max(em_, glyph.size);
  offsets_.reserve(glyphs.size());
  widths_.reserve(glyphs.size());
  double width = 0;
  const auto add = [&](const GlyphPlace& place) {
    width += place.second;
    offsets_.push_back(place.first);
    widths_.push_back(width);
  };
  // Already in order for a left-to-right line: summed as it stands, without
  // a sorted copy.
  const bool inOrder = std::is_sorted(
      glyphs.begin(), glyphs.end(),
      [](const PositionedGlyph& a, const PositionedGlyph& b) { return placeOf(a) < placeOf(b); });
  if (inOrder) {
    for (const PositionedGlyph& glyph : glyphs) add(placeOf(glyph));
    return;
  }
  std::vector<GlyphPlace> sorted;
  sorted.reserve(glyphs.size());
  for (const PositionedGlyph& glyph : glyphs) sorted.push_back(placeOf(glyph));
  // Pairs compare by offset, then advance, so glyphs of one cluster may trade places; before()
  // never stops inside a cluster, so that does not matter.
  std::sort(sorted.begin(), sorted.end());
  for (const GlyphPlace& place : sorted) add(place);
}

double PrefixWidths::before(UniCharArrayOffset offset) const {
  // Finds the first glyph at or past offset; the total just before it counts clusters whole.
  // Offsets 0, 1, 1, 3 with advances 5, 0, 4, 6 total 5, 5, 9, 15, so before(1) is 5 and before(2)
  // is 9.
  const auto glyphs = std::lower_bound(offsets_.begin(), offsets_.end(), offset);
  return glyphs == offsets_.begin() ? 0.0 : widths_[glyphs - offsets_.begin() - 1];
}

}  // namespace platform::atsui
