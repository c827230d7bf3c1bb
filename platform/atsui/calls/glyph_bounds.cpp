// The typographic bounds of a range of a line drawn at an origin: the areas
// that highlighting the range covers, as trapezoids in QuickDraw's y-down
// coordinates, with their edges at the glyph origins the caller names.
#include <algorithm>
#include <optional>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeDrawing.h>
#include <PlatformTestControls.h>

#include "atsui/drawing/highlight_areas.h"
#include "atsui/lines/line_placement.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

namespace {

std::optional<EdgePlacement> placementOf(UInt16 typeOfBounds) {
  switch (typeOfBounds) {
    case kATSUseCaretOrigins:
      return EdgePlacement::WholePointsAlongLine;
    case kATSUseDeviceOrigins:
      return EdgePlacement::WholePixels;
    case kATSUseFractionalOrigins:
      return EdgePlacement::Exact;
    default:
      return std::nullopt;
  }
}

OSStatus findGlyphBounds(ATSUTextLayout layout, ATSUTextMeasurement x, ATSUTextMeasurement y,
                         UniCharArrayOffset start, UniCharCount length, UInt16 typeOfBounds,
                         std::vector<ATSTrapezoid>* bounds) {
  LayoutView view;
  if (OSStatus status = viewLayout(layout, &view, WithSoftBreaks::Yes)) return status;
  HighlightArea area;
  if (OSStatus status = findHighlightArea(view, start, length, &area)) return status;
  const std::optional<LineOrigin> origin = lineOrigin(x, y);
  const std::optional<EdgePlacement> placement = placementOf(typeOfBounds);
  if (!origin || !placement) return paramErr;
  *bounds = areaTrapezoids(area, quickDrawLineFrame(*origin, area.line->rotation), *placement);
  return noErr;
}

}  // namespace

// Two-call pattern: with no array only the count is given; with too small a
// one, as many as fit, and the count of all.
extern "C" OSStatus ATSUGetGlyphBounds(ATSUTextLayout iTextLayout,
                                       ATSUTextMeasurement iTextBasePointX,
                                       ATSUTextMeasurement iTextBasePointY,
                                       UniCharArrayOffset iBoundsCharStart,
                                       UniCharCount iBoundsCharLength, UInt16 iTypeOfBounds,
                                       ItemCount iMaxNumberOfBounds, ATSTrapezoid oGlyphBounds[],
                                       ItemCount* oActualNumberOfBounds) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetGlyphBounds")) return forced;
  if (oActualNumberOfBounds == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    std::vector<ATSTrapezoid> bounds;
    if (OSStatus status =
            findGlyphBounds(iTextLayout, iTextBasePointX, iTextBasePointY, iBoundsCharStart,
                            iBoundsCharLength, iTypeOfBounds, &bounds)) {
      return status;
    }
    if (oGlyphBounds != nullptr) {
      std::copy_n(bounds.begin(), std::min<size_t>(bounds.size(), iMaxNumberOfBounds),
                  oGlyphBounds);
    }
    *oActualNumberOfBounds = bounds.size();
    return OSStatus{noErr};
  });
}
