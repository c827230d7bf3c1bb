// Drawing a line of a layout into its Quartz context.

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeDrawing.h>
#include <PlatformTestControls.h>

#include "atsui/drawing/line_drawing.h"
#include "atsui/layouts/layout_context.h"
#include "atsui/lines/line_placement.h"
#include "atsui/lines/line_truncation.h"
#include "framework/allocation_failures.h"
#include "quartz/saved_cairo_state.h"

using namespace platform::atsui;

namespace {

// Resolves the line and its origin first and leases the context last, so a bad layout, range or
// location returns its status before any context is touched.
OSStatus drawLine(ATSUTextLayout layout, UniCharArrayOffset lineOffset, UniCharCount lineLength,
                  ATSUTextMeasurement x, ATSUTextMeasurement y) {
  LayoutView view;
  if (OSStatus status = viewLayout(layout, &view)) return status;
  std::shared_ptr<const ShapedLine> line;
  if (OSStatus status = truncatedLine(view, lineOffset, lineLength, &line)) return status;
  const std::optional<LineOrigin> origin = lineOrigin(x, y);
  if (!origin) return paramErr;
  std::optional<platform::quartz::ContextLease> lease;
  if (OSStatus status = leaseLayoutContext(view, &lease)) return status;
  cairo_t* cairo = lease->cairo();
  // Declared after the lease and so destroyed before it, while the cairo context is still leased.
  // The line frame entered below is set up inside this scope.
  platform::quartz::SavedCairoState saved(cairo);
  enterLineFrame(cairo, *origin, line->rotation);
  // The marks are drawn in the line's own frame, so the origin and rotation must already be in
  // cairo's matrix.
  return drawLineMarks(cairo, *line);
}

}  // namespace

extern "C" OSStatus ATSUDrawText(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineOffset,
                                 UniCharCount iLineLength, ATSUTextMeasurement iLocationX,
                                 ATSUTextMeasurement iLocationY) {
  if (OSStatus forced = PlatformForcedStatus("ATSUDrawText")) return forced;
  return platform::statusOrMemFull(
      [&] { return drawLine(iTextLayout, iLineOffset, iLineLength, iLocationX, iLocationY); });
}
