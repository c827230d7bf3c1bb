#include "atsui/lines/prefix_widths.h"

#include <algorithm>
#include <utility>

namespace platform::atsui {
namespace {

bool inLogicalOrder(const GlyphWidth& a, const GlyphWidth& b) {
  return std::pair(a.offset, a.advance) < std::pair(b.offset, b.advance);
}

// The glyphs in logical order, as sorting them would put them: counted into
// place by their offsets (which lie in the stretch shaped), those of one
// offset then by their advances. Mixed directions put a paragraph's glyphs
// far out of order.
void putInLogicalOrder(std::vector<GlyphWidth>& glyphs) {
  const auto [lowest, highest] = std::minmax_element(
      glyphs.begin(), glyphs.end(),
      [](const GlyphWidth& a, const GlyphWidth& b) { return a.offset < b.offset; });
  const UniCharArrayOffset first = lowest->offset;
  std::vector<size_t> starts(highest->offset - first + 2, 0);
  for (const GlyphWidth& glyph : glyphs) ++starts[glyph.offset - first + 1];
  for (size_t index = 1; index < starts.size(); ++index) starts[index] += starts[index - 1];
  std::vector<GlyphWidth> ordered(glyphs.size());
  std::vector<size_t> next(starts.begin(), starts.end() - 1);
  for (const GlyphWidth& glyph : glyphs) ordered[next[glyph.offset - first]++] = glyph;
  for (size_t offset = 0; offset + 1 < starts.size(); ++offset) {
    if (starts[offset + 1] - starts[offset] > 1) {
      std::sort(ordered.begin() + starts[offset], ordered.begin() + starts[offset + 1],
                inLogicalOrder);
    }
  }
  glyphs = std::move(ordered);
}

std::vector<GlyphWidth> widthsOf(const ShapedLine& line) {
  std::vector<GlyphWidth> widths;
  widths.reserve(line.glyphCount());
  for (const GlyphRun& run : line.runs) {
    for (size_t index = run.begin; index < run.end; ++index) {
      widths.push_back({line.glyphs[index].cluster, line.positions[index].advance, run.size});
    }
  }
  return widths;
}

}  // namespace

PrefixWidths::PrefixWidths(std::vector<GlyphWidth> glyphs) {
  for (const GlyphWidth& glyph : glyphs) em_ = std::max(em_, glyph.size);
  // Already in order for a left-to-right line: summed as it stands.
  if (!std::is_sorted(glyphs.begin(), glyphs.end(), inLogicalOrder)) putInLogicalOrder(glyphs);
  offsets_.reserve(glyphs.size());
  widths_.reserve(glyphs.size());
  double width = 0;
  for (const GlyphWidth& glyph : glyphs) {
    width += glyph.advance;
    offsets_.push_back(glyph.offset);
    widths_.push_back(width);
  }
}

PrefixWidths::PrefixWidths(const ShapedLine& line) : PrefixWidths(widthsOf(line)) {}

double PrefixWidths::before(UniCharArrayOffset offset) const {
  // Finds the first glyph at or past offset; the total just before it counts clusters whole.
  // Offsets 0, 1, 1, 3 with advances 5, 0, 4, 6 total 5, 5, 9, 15, so before(1) is 5 and before(2)
  // is 9.
  const auto glyphs = std::lower_bound(offsets_.begin(), offsets_.end(), offset);
  return glyphs == offsets_.begin() ? 0.0 : widths_[glyphs - offsets_.begin() - 1];
}

}  // namespace platform::atsui
