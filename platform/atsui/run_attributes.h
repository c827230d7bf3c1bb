// What a style run's attributes mean for shaping: the font and size, the
// spacing switches, and the run's ascent and descent, in points.
#pragma once

#include <optional>

#include "atsui/style_values.h"

namespace platform::atsui {

struct RunAttributes {
  FontAndSize fontAndSize;
  bool kerning = true;
  double tracking = 0;                 // added to every advancing glyph
  std::optional<double> imposedWidth;  // every advancing glyph's advance
  double ascent = 0;
  double descent = 0;  // positive
};

// kATSUInvalidStyleErr for a style that is not live.
OSStatus readRunAttributes(ATSUStyle style, RunAttributes* attributes);

}  // namespace platform::atsui
