/*
 * Draws a line's shadows, glyphs and strokes in that order, each over the last, stopping at the
 * first step that reports an error.
 */
#include "atsui/drawing/line_drawing.h"

#include <ApplicationServices/ATSErrors.h>

#include "atsui/drawing/glyph_rendering.h"
#include "atsui/drawing/line_shadows.h"
#include "atsui/drawing/line_strokes.h"

namespace platform::atsui {
namespace {

void fillStrokes(cairo_t* cairo, const std::vector<Stroke>& strokes) {
  for (const Stroke& stroke : strokes) {
    cairo_set_source_rgba(cairo, colourChannel(stroke.colour.red),
                          colourChannel(stroke.colour.green), colourChannel(stroke.colour.blue),
                          colourChannel(stroke.colour.alpha));
    cairo_rectangle(cairo, stroke.left, stroke.top, stroke.right - stroke.left,
                    stroke.bottom - stroke.top);
    // Filling also clears the path, so the next stroke's colour does not reach this rectangle.
    cairo_fill(cairo);
  }
}

}  // namespace

OSStatus drawLineMarks(cairo_t* cairo, const ShapedLine& line) {
  LineMarkStyles styles;
  if (OSStatus status = styles.read(line)) return status;
  std::vector<Stroke> strokes;
  // Worked out once, since the shadows need the same strokes that are filled last.
  lineStrokes(line, styles, &strokes);
  if (OSStatus status = drawShadows(cairo, line, styles, strokes)) return status;
  if (OSStatus status = showLineGlyphs(cairo, line, styles)) return status;
  fillStrokes(cairo, strokes);
  // A cairo context keeps its first error, so a failure in fillStrokes, which returns nothing,
  // shows up here.
  return cairo_status(cairo) == CAIRO_STATUS_SUCCESS ? OSStatus{noErr} : OSStatus{kATSULowLevelErr};
}

}  // namespace platform::atsui
