// A glyph's transform in its em square, Quartz's way round (y up):
// x' = a x + c y, y' = b x + d y.
#pragma once

namespace platform::atsui {

struct GlyphMatrix {
  double a = 1, b = 0, c = 0, d = 1;
  bool operator==(const GlyphMatrix& other) const {
    return a == other.a && b == other.b && c == other.c && d == other.d;
  }
  bool operator!=(const GlyphMatrix& other) const { return !(*this == other); }
};

}  // namespace platform::atsui
