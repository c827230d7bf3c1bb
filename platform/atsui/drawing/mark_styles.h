// What a style asks to be drawn beside its glyphs' fills: underlines and
// strike-throughs, and a drop shadow, with their colours resolved.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>
#include <ApplicationServices/CGGeometry.h>

namespace platform::atsui {

struct StrokeStyle {
  bool on = false;
  int count = 1;  // 1 single, 2 double
  ATSURGBAlphaColor colour{};
};

struct ShadowStyle {
  bool on = false;
  double blur = 0;       // radius, points
  CGSize offset{3, -3};  // points, y up
  ATSURGBAlphaColor colour{};
};

struct MarkStyle {
  ATSURGBAlphaColor textColour{};
  StrokeStyle underline;
  StrokeStyle strike;
  ShadowStyle shadow;
};

// A colour option that names no live colour leaves the text colour (or, for
// the shadow, a third of opaque black). kATSUInvalidStyleErr for a style
// that is not live.
OSStatus readMarkStyle(ATSUStyle style, MarkStyle* marks);

}  // namespace platform::atsui
