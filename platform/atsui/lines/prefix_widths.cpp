#include "atsui/lines/prefix_widths.h"

#include <algorithm>
#include <utility>

namespace platform::atsui {
namespace {

bool inLogicalOrder(const GlyphWidth& a, const GlyphWidth& b) {
  return std::pair(a.offset, a.advance) < std::pair(b.offset, b.advance);
}

std::vector<GlyphWidth> widthsOf(const ShapedLine& line) {
  std::vector<GlyphWidth> widths;
  widths.reserve(line.glyphs.size());
  for (const PositionedGlyph& glyph : line.glyphs) {
    widths.push_back({glyph.offset, glyph.advance, glyph.size});
  }
  return widths;
}

}  // namespace

PrefixWidths::PrefixWidths(std::vector<GlyphWidth> glyphs) {
  for (const GlyphWidth& glyph : glyphs) em_ = std::max(em_, glyph.size);
  // Already in order for a left-to-right line: summed as it stands.
  if (!std::is_sorted(glyphs.begin(), glyphs.end(), inLogicalOrder)) {
    std::sort(glyphs.begin(), glyphs.end(), inLogicalOrder);
  }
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
  const auto glyphs = std::lower_bound(offsets_.begin(), offsets_.end(), offset);
  return glyphs == offsets_.begin() ? 0.0 : widths_[glyphs - offsets_.begin() - 1];
}

}  // namespace platform::atsui
