// Path events drawn as one SVG path. The events' coordinates grow downward,
// as SVG's do, so they are used unchanged.
#pragma once

#include <ostream>
#include <string>

#include "path_recording.h"

namespace fontdemo {

// "M x y L x y C ... Z" for cubic events, "M x y L x y Q ... Z" for
// quadratic ones (a quadratic path starts at its first segment's start).
std::string svgPathData(const PathEvents& events);

// A whole SVG document whose view box fits the outline, control points
// included, with a small margin.
void writeSvg(std::ostream& out, const PathEvents& events);

}  // namespace fontdemo
