// Where a line goes: its origin as given to the drawing calls, and the line
// frame in which its glyphs are placed. The line frame has its origin at the
// line origin, x along the line and y down (cairo's glyph space), turned with
// the line's rotation, so glyphs stand upright in it.
#pragma once

#include <optional>

#include <cairo.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

struct LineOrigin {
  double x;
  double y;
};

// The origin in points; nullopt for kATSUUseGrafPortPenLoc in both, since
// there is no QuickDraw pen to take the place from.
std::optional<LineOrigin> lineOrigin(ATSUTextMeasurement x, ATSUTextMeasurement y);

// Makes cairo's user space the line frame of a line whose origin lies in the
// context's current user space, which is Quartz's (y up). rotation: degrees
// counter-clockwise.
void enterLineFrame(cairo_t* cairo, const LineOrigin& origin, double rotation);

// The line frame within QuickDraw's y-down coordinates, where measurements
// and highlight areas are reported.
cairo_matrix_t quickDrawLineFrame(const LineOrigin& origin, double rotation);

}  // namespace platform::atsui
