// What a style asks to be drawn beside its glyphs' fills: underlines and
// strike-throughs, and a drop shadow, with their colours resolved.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>
#include <ApplicationServices/CGGeometry.h>

#include "atsui/lines/shaped_line.h"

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
// the shadow, a third of opaque black). What a thread read lately is kept by
// style and revision. kATSUInvalidStyleErr for a style that is not live.
OSStatus readMarkStyle(ATSUStyle style, MarkStyle* marks);

// The mark styles of a line's runs, each style read once.
class LineMarkStyles {
 public:
  // kATSUInvalidStyleErr when a style has gone.
  OSStatus read(const ShapedLine& line);
  const MarkStyle& of(size_t run) const { return *byRun_[run]; }
  bool anyStroke() const { return anyStroke_; }
  bool anyShadow() const { return anyShadow_; }

 private:
  std::deque<std::pair<ATSUStyle, MarkStyle>> read_;  // stays where it is as it grows
  std::vector<const MarkStyle*> byRun_;
  bool anyStroke_ = false;
  bool anyShadow_ = false;
};

}  // namespace platform::atsui
