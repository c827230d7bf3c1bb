#include "atsui/lines/line_placement.h"
#include "framework/fixed_point.h"

#include <cmath>

namespace platform::atsui {
namespace {

double radians(double degrees) {
  return degrees * M_PI / 180.0;
}

}  // namespace

std::optional<LineOrigin> lineOrigin(ATSUTextMeasurement x, ATSUTextMeasurement y) {
  const auto penLocation = static_cast<ATSUTextMeasurement>(kATSUUseGrafPortPenLoc);
  if (x == penLocation && y == penLocation) return std::nullopt;
  return LineOrigin{toPoints(x), toPoints(y)};
}

// Turning counter-clockwise in y-up space and then flipping is flipping and
// then turning the other way in the y-down space.
void enterLineFrame(cairo_t* cairo, const LineOrigin& origin, double rotation) {
  cairo_translate(cairo, origin.x, origin.y);
  cairo_scale(cairo, 1, -1);
  cairo_rotate(cairo, -radians(rotation));
}

// Counter-clockwise on screen is a negative angle when y runs down.
cairo_matrix_t quickDrawLineFrame(const LineOrigin& origin, double rotation) {
  cairo_matrix_t frame;
  cairo_matrix_init_translate(&frame, origin.x, origin.y);
  cairo_matrix_rotate(&frame, -radians(rotation));
  return frame;
}

}  // namespace platform::atsui
