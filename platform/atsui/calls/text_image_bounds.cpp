// The rectangle of the pixels a line inks, in QuickDraw's y-down coordinates
// around the origin given.
#include <algorithm>
#include <cmath>
#include <limits>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeDrawing.h>
#include <PlatformTestControls.h>

#include "atsui/drawing/glyph_ink.h"
#include "atsui/layouts/soft_break_lines.h"
#include "atsui/lines/line_placement.h"
#include "atsui/lines/line_truncation.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

namespace {

// Tells whether a pixel edge fits the 16-bit fields of a Rect, -32768 to 32767.
bool fitsQuickDraw(long value) {
  return value >= std::numeric_limits<SInt16>::min() && value <= std::numeric_limits<SInt16>::max();
}

// A line without ink measures as the empty rectangle at its origin's pixel.
PixelBounds emptyAt(const LineOrigin& origin) {
  // Floor rather than a plain cast, which would round towards zero: an origin at 10.7, -0.5 lies
  // in pixel 10, -1, where a cast would give 10, 0.
  const auto x = static_cast<long>(std::floor(origin.x));
  const auto y = static_cast<long>(std::floor(origin.y));
  return {x, y, x, y};
}

// Finds the line's ink in long pixel edges and narrows them to a Rect at the end. On any failure
// the caller's rectangle is left unwritten.
OSStatus measureImage(ATSUTextLayout layout, UniCharArrayOffset lineOffset, UniCharCount lineLength,
                      ATSUTextMeasurement x, ATSUTextMeasurement y, Rect* rect) {
  // Only the soft-break line holding the offset is measured.
  LayoutView view;
  if (OSStatus status = viewLayout(layout, &view, WithSoftBreaks::Yes)) return status;
  const std::optional<TextSpan> range = spanInText(view.state(), lineOffset, lineLength);
  if (!range) return kATSUInvalidTextRangeErr;
  // Cuts the range at the end of the soft-break line that holds its start. With a line from 0 to
  // 12, a range from 3 to 20 is measured from 3 to 12, a length of 9.
  const UniCharArrayOffset end =
      std::min(range->end, lineHolding(view.state(), *view.softBreaks, range->start).end);
  std::shared_ptr<const ShapedLine> line;
  if (OSStatus status = truncatedLine(view, range->start, end - range->start, &line)) {
    return status;
  }
  const std::optional<LineOrigin> origin = lineOrigin(x, y);
  if (!origin) return paramErr;
  std::optional<PixelBounds> ink;
  // Takes the line's own rotation, so the line has to be resolved before the frame can be made.
  const cairo_matrix_t frame = quickDrawLineFrame(*origin, line->rotation);
  if (OSStatus status = inkedPixels(*line, frame, &ink)) return status;
  // Without ink the result has equal left and right and equal top and bottom, so it has a position
  // but no area.
  const PixelBounds bounds = ink.value_or(emptyAt(*origin));
  // All four edges are checked before any is narrowed; a right edge of 40000 would otherwise wrap
  // to a negative SInt16.
  for (long edge : {bounds.left, bounds.top, bounds.right, bounds.bottom}) {
    if (!fitsQuickDraw(edge)) return kATSUCoordinateOverflowErr;
  }
  *rect = Rect{static_cast<SInt16>(bounds.top), static_cast<SInt16>(bounds.left),
               static_cast<SInt16>(bounds.bottom), static_cast<SInt16>(bounds.right)};
  return noErr;
}

}  // namespace

extern "C" OSStatus ATSUMeasureTextImage(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineOffset,
                                         UniCharCount iLineLength, ATSUTextMeasurement iLocationX,
                                         ATSUTextMeasurement iLocationY, Rect* oTextImageRect) {
  if (OSStatus forced = PlatformForcedStatus("ATSUMeasureTextImage")) return forced;
  if (oTextImageRect == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    return measureImage(iTextLayout, iLineOffset, iLineLength, iLocationX, iLocationY,
                        oTextImageRect);
  });
}
