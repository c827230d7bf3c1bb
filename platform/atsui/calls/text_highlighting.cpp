// Highlighting a range of a drawn line in the layout's Quartz context, and
// taking the highlight away again, by the layout's highlighting method.

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeDrawing.h>
#include <PlatformTestControls.h>

#include "ats/callback_address.h"
#include "atsui/drawing/highlight_areas.h"
#include "atsui/drawing/line_drawing.h"
#include "atsui/layouts/layout_context.h"
#include "atsui/lines/line_placement.h"
#include "framework/allocation_failures.h"
#include "quartz/pixel_inversion.h"
#include "quartz/saved_cairo_state.h"

using namespace platform::atsui;
using platform::quartz::SavedCairoState;

namespace {

enum class Change { Highlight, Unhighlight };

// The layout's highlighting method, with the data for taking a highlight away. The data is read
// only when the method isn't inversion and the change is Unhighlight.
struct Method {
  ATSUHighlightMethod method = kInvertHighlighting;
  ATSUUnhighlightData data{};
};

// Copies the settings out of the layout, so that drawing and the program's callback run after the
// read has ended. Empty when the layout isn't live.
std::optional<Method> methodOf(ATSUTextLayout layout) {
  Method method;
  const bool live = readLayout(layout, [&](const LayoutState& state) {
    method = Method{state.highlightMethod, state.unhighlightData};
  });
  return live ? std::optional<Method>(method) : std::nullopt;
}

// The area's pixels are wholly in or out, so that inverting twice restores
// them and fills meet the clip of the text redrawn over them exactly.
void enterArea(cairo_t* cairo, const HighlightArea& area, const LineOrigin& origin) {
  enterLineFrame(cairo, origin, area.line->rotation);
  // Appended after the frame is entered, because cairo transforms path points by the matrix in
  // force when they are added.
  appendAreaPath(cairo, area);
  cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
  // With the winding rule, boxes of the path that overlap in the same direction still count as
  // inside; the even-odd rule would leave a hole there.
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
}

void invertArea(cairo_t* cairo, const HighlightArea& area, const LineOrigin& origin) {
  SavedCairoState saved(cairo);
  enterArea(cairo, area, origin);
  platform::quartz::invertPixelsInPath(cairo);
}

void paintArea(cairo_t* cairo, const HighlightArea& area, const LineOrigin& origin,
               const ATSURGBAlphaColor& colour) {
  SavedCairoState saved(cairo);
  enterArea(cairo, area, origin);
  cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
  // Replaces the pixels, alpha included, instead of blending over them. A colour with alpha 0.5
  // leaves alpha 0.5 however often the area is painted, and the old text beneath doesn't show
  // through.
  cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
  cairo_fill(cairo);
}

// Draws the whole line's marks again but clipped to the area, so glyphs that straddle its edge are
// cut there and join up with their parts outside.
OSStatus redrawTextInArea(cairo_t* cairo, const HighlightArea& area, const LineOrigin& origin) {
  SavedCairoState saved(cairo);
  enterArea(cairo, area, origin);
  cairo_clip(cairo);
  // Set back only after the clip is taken, as cairo_clip uses the antialiasing in force at the
  // call: the clip keeps hard edges while the text gets smooth ones.
  cairo_set_antialias(cairo, CAIRO_ANTIALIAS_DEFAULT);
  return drawLineMarks(cairo, *area.line);
}

// The program repaints the background itself; true asks for the text over
// it. The areas go in QuickDraw's coordinates around the origin.
OSStatus unhighlightThroughCallback(ATSUTextLayout layout, cairo_t* cairo,
                                    const HighlightArea& area, const LineOrigin& origin,
                                    RedrawBackgroundUPP callback) {
  // Checked again: the code may have been unloaded since it was set.
  if (!platform::ats::isCallable(callback)) return paramErr;
  // The trapezoids belong to this call; the callback may use the pointer only until it returns.
  std::vector<ATSTrapezoid> trapezoids =
      areaTrapezoids(area, quickDrawLineFrame(origin, area.line->rotation));
  // The callback takes an offset and a length, not an end: a range from 5 to 9 is passed as 5 and
  // 4.
  const Boolean redraw = callback(layout, area.range.start, area.range.end - area.range.start,
                                  trapezoids.data(), trapezoids.size());
  return redraw ? redrawTextInArea(cairo, area, origin) : OSStatus{noErr};
}

// Does the work of both calls: finds the area and the method, leases the context, then inverts,
// paints or calls back. Every check that can refuse the request comes before the first pixel
// changes, except the callback's own.
OSStatus changeHighlight(ATSUTextLayout layout, ATSUTextMeasurement x, ATSUTextMeasurement y,
                         UniCharArrayOffset start, UniCharCount length, Change change) {
  LayoutView view;
  if (OSStatus status = viewLayout(layout, &view, WithSoftBreaks::Yes)) return status;
  HighlightArea area;
  if (OSStatus status = findHighlightArea(view, start, length, &area)) return status;
  const std::optional<LineOrigin> origin = lineOrigin(x, y);
  if (!origin) return paramErr;
  const std::optional<Method> method = methodOf(layout);
  // The view was taken earlier, so the layout is checked again here, where its method is read.
  if (!method) return kATSUInvalidTextLayoutErr;
  std::optional<platform::quartz::ContextLease> lease;
  if (OSStatus status = leaseLayoutContext(view, &lease)) return status;
  // Tested after the lease, so an empty area still reports a context that can't be had, but draws
  // nothing.
  if (area.boxes.empty()) return noErr;
  cairo_t* cairo = lease->cairo();

  // Inverting is its own opposite, so both changes take this path and neither the colour nor the
  // unhighlight data matters. The text is inverted along with its background and needs no
  // redrawing.
  if (method->method == kInvertHighlighting) {
    invertArea(cairo, area, *origin);
    return noErr;
  }
  if (change == Change::Highlight) {
    paintArea(cairo, area, *origin, area.colour);
    // The fill has covered the glyphs in the area, so they are drawn again over the highlight
    // colour.
    return redrawTextInArea(cairo, area, *origin);
  }
  const ATSUUnhighlightData& data = method->data;
  // dataType tells which member of the unhighlightData union holds the setting: backgroundUPP
  // here, backgroundColor in the case below.
  if (data.dataType == kATSUBackgroundCallback) {
    return unhighlightThroughCallback(layout, cairo, area, *origin,
                                      data.unhighlightData.backgroundUPP);
  }
  paintArea(cairo, area, *origin, data.unhighlightData.backgroundColor);
  return redrawTextInArea(cairo, area, *origin);
}

}  // namespace

extern "C" {

OSStatus ATSUHighlightText(ATSUTextLayout iTextLayout, ATSUTextMeasurement iTextBasePointX,
                           ATSUTextMeasurement iTextBasePointY, UniCharArrayOffset iHighlightStart,
                           UniCharCount iHighlightLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUHighlightText")) return forced;
  return platform::statusOrMemFull([&] {
    return changeHighlight(iTextLayout, iTextBasePointX, iTextBasePointY, iHighlightStart,
                           iHighlightLength, Change::Highlight);
  });
}

OSStatus ATSUUnhighlightText(ATSUTextLayout iTextLayout, ATSUTextMeasurement iTextBasePointX,
                             ATSUTextMeasurement iTextBasePointY,
                             UniCharArrayOffset iHighlightStart, UniCharCount iHighlightLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUUnhighlightText")) return forced;
  return platform::statusOrMemFull([&] {
    return changeHighlight(iTextLayout, iTextBasePointX, iTextBasePointY, iHighlightStart,
                           iHighlightLength, Change::Unhighlight);
  });
}

}  // extern "C"
