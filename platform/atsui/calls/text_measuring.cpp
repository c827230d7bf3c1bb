// Typographic bounds of a range laid out as one unjustified line.

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeDrawing.h>
#include <PlatformTestControls.h>

#include "atsui/lines/line_truncation.h"
#include "framework/allocation_failures.h"
#include "framework/fixed_point.h"

using namespace platform::atsui;
using platform::toFixed;

namespace {

// Writes a measurement as Fixed, or skips it when the caller passed null, so a caller may ask for
// just the measurements it wants.
void put(ATSUTextMeasurement* out, double points) {
  if (out != nullptr) *out = toFixed(points);
}

// Shapes the range into a line and reports that line's measurements. The outputs are written only
// after shaping has succeeded, so on an error they keep what they held.
OSStatus measureUnjustified(ATSUTextLayout layout, UniCharArrayOffset lineStart,
                            UniCharCount lineLength, ATSUTextMeasurement* before,
                            ATSUTextMeasurement* after, ATSUTextMeasurement* ascent,
                            ATSUTextMeasurement* descent) {
  // Declared outside the callback: the shared pointer keeps the line alive after the view it was
  // made from is gone.
  std::shared_ptr<const ShapedLine> line;
  // Only viewing and shaping run under the allocation guard; what follows just converts numbers
  // and stores them.
  if (OSStatus status = platform::statusOrMemFull([&] {
        LayoutView view;
        if (OSStatus unviewed = viewLayout(layout, &view)) return unviewed;
        return truncatedLine(view, lineStart, lineLength, &line);
      })) {
    return status;
  }
  // Glyphs start at the origin; none hangs before it yet.
  put(before, 0);
  // The advance is measured from the origin, the same point that the zero written for the text
  // before refers to.
  put(after, line->advance);
  put(ascent, line->ascent);
  put(descent, line->descent);
  return noErr;
}

}  // namespace

extern "C" {

// Gives the same results as ATSUGetUnjustifiedBounds, since both pass their arguments straight to
// measureUnjustified; a change there alters both calls.
OSStatus ATSUMeasureText(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                         UniCharCount iLineLength, ATSUTextMeasurement* oTextBefore,
                         ATSUTextMeasurement* oTextAfter, ATSUTextMeasurement* oAscent,
                         ATSUTextMeasurement* oDescent) {
  if (OSStatus forced = PlatformForcedStatus("ATSUMeasureText")) return forced;
  return measureUnjustified(iTextLayout, iLineStart, iLineLength, oTextBefore, oTextAfter, oAscent,
                            oDescent);
}

OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                                  UniCharCount iLineLength, ATSUTextMeasurement* oTextBefore,
                                  ATSUTextMeasurement* oTextAfter, ATSUTextMeasurement* oAscent,
                                  ATSUTextMeasurement* oDescent) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetUnjustifiedBounds")) return forced;
  return measureUnjustified(iTextLayout, iLineStart, iLineLength, oTextBefore, oTextAfter, oAscent,
                            oDescent);
}

}  // extern "C"
