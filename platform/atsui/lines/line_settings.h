// The layout and line controls that shape how one line is placed: read once
// per line, the line's own value first, then the layout's, then the default.
#pragma once

#include <optional>

#include <ApplicationServices/CGColor.h>

#include "atsui/layouts/control_table.h"
#include "atsui/layouts/layout_store.h"

namespace platform::atsui {

struct LineSettings {
  bool rightToLeft = false;
  double width = 0;          // points; 0: no width to flush or justify in
  double flush = 0;          // 0 start edge ... 1 end edge
  double justification = 0;  // 0 none ... 1 full
  double rotation = 0;       // degrees, counter-clockwise
  ATSLineLayoutOptions options = 0;
  ATSULineTruncation truncation = kATSUTruncateNone;
  CGColorRef highlightColour = nullptr;  // NULL: the system's; held by the layout while set
  std::optional<double> forcedAscent;    // points
  std::optional<double> forcedDescent;
};

LineSettings readLineSettings(const LineInputs& state, UniCharArrayOffset lineStart);

// A line's controls one at a time, for what needs one or two of them.
class LineControls {
 public:
  LineControls(const LineInputs& state, UniCharArrayOffset lineStart);

  template <class T>
  T value(ATSUAttributeTag tag) const {
    return valueOf<T>(lineControlBytes(own_, state_.layoutControls, tag));
  }
  bool rightToLeft() const;  // LineSettings::rightToLeft
  // Whether the line is cut when it is too wide (LineSettings::truncation).
  bool truncates() const;

 private:
  const LineInputs& state_;
  const ControlMap* own_ = nullptr;
};

// The character decimal tabs align on: the first of the layout's decimal tab
// string, '.' while it is unset, empty or no longer live.
UniChar decimalTabCharacter(const LineInputs& state);

}  // namespace platform::atsui
