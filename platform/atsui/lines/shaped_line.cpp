/*
 * Finds the run that holds a glyph, and opens runs so that glyphs appended after openRun share one
 * set of attributes.
 */
#include "atsui/lines/shaped_line.h"

#include <algorithm>

namespace platform::atsui {

bool drawsAlike(const GlyphRun& a, const GlyphRun& b) {
  return a.style == b.style && a.font == b.font && a.size == b.size &&
         a.syntheticBold == b.syntheticBold && a.syntheticItalic == b.syntheticItalic &&
         a.matrix == b.matrix && a.upright == b.upright && a.coordinates == b.coordinates;
}

const GlyphRun& ShapedLine::runOf(size_t glyph) const {
  // The first run whose end is past the index: with ends 3 and 7, glyph 3 is in the second. The
  // index must be below glyphCount().
  return *std::upper_bound(runs.begin(), runs.end(), glyph,
                           [](size_t index, const GlyphRun& run) { return index < run.end; });
}

void ShapedLine::reserve(size_t glyphCount) {
  glyphs.reserve(glyphCount);
  positions.reserve(glyphCount);
  if (vertical) origins.reserve(glyphCount);
}

void ShapedLine::openRun(const GlyphRun& attributes) {
  const size_t count = glyphs.size();
  if (!runs.empty() && runs.back().end == count && drawsAlike(runs.back(), attributes)) return;
  runs.push_back(attributes);
  // Any range in attributes is dropped: the run starts empty and appendGlyph moves its end.
  runs.back().begin = runs.back().end = count;
}

}  // namespace platform::atsui
