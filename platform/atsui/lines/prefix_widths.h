// The widths of a shaped stretch up to each offset: the advances of the
// glyphs whose clusters start before it, in logical order. What line
// breaking estimates a line's width from.
#pragma once

#include <vector>

#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

class PrefixWidths {
 public:
  explicit PrefixWidths(std::vector<GlyphWidth> glyphs);
  explicit PrefixWidths(const ShapedLine& line);

  double before(UniCharArrayOffset offset) const;

  // The largest size on the stretch: how far boundary effects can reach.
  double em() const { return em_; }

 private:
  std::vector<UniCharArrayOffset> offsets_;
  std::vector<double> widths_;  // up to and including the glyph at the same index
  double em_ = 0;
};

}  // namespace platform::atsui
