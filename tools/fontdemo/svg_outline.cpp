/*
 * Turns a list of path events into SVG text. writeSvg measures the coordinates to choose the view
 * box, then embeds the string that svgPathData builds in one pass over the same events. Both read
 * an event's coordinates as a flat x, y, x, y list.
 */
#include "svg_outline.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace fontdemo {
namespace {

// Starts inside out, so the first add sets all four sides and empty() holds until then.
struct Bounds {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();

  bool empty() const { return left > right; }
  void add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

// Control points count too. A Bézier curve stays within the hull of its points, so the box may be
// loose but cuts nothing off.
Bounds boundsOf(const PathEvents& events) {
  Bounds bounds;
  for (const PathEvent& e : events) {
    for (size_t i = 0; i + 1 < e.coordinates.size(); i += 2) {
      bounds.add(e.coordinates[i], e.coordinates[i + 1]);
    }
  }
  return bounds;
}

// The points of an event from the index on, as "x y x y".
void points(std::ostream& out, const PathEvent& event, size_t from) {
  for (size_t i = from; i < event.coordinates.size(); ++i) out << ' ' << event.coordinates[i];
}

}  // namespace

std::string svgPathData(const PathEvents& events) {
  std::ostringstream d;
  d.precision(9);
  bool quadraticPathOpen = false;  // a new quadratic path not yet placed
  for (const PathEvent& e : events) {
    const std::string& n = e.name;
    if (n == "CubicMoveTo") {
      d << 'M';
      points(d, e, 0);
    } else if (n == "CubicLineTo") {
      d << " L";
      points(d, e, 0);
    } else if (n == "CubicCurveTo") {
      d << " C";
      points(d, e, 0);
    } else if (n == "QuadraticNewPath") {
      quadraticPathOpen = true;
    } else if (n == "QuadraticLine" || n == "QuadraticCurve") {
      // Quadratic segments carry their own start point in the first two coordinates. It is written
      // only after QuadraticNewPath: 0 0 10 0 gives "M 0 0 L 10 0", and a following 10 0 10 5 adds
      // just " L 10 5".
      if (quadraticPathOpen) {
        d << 'M' << ' ' << e.coordinates[0] << ' ' << e.coordinates[1];
        quadraticPathOpen = false;
      }
      d << (n == "QuadraticLine" ? " L" : " Q");
      points(d, e, 2);
    } else if (n == "CubicClosePath" || n == "QuadraticClosePath") {
      d << " Z ";
    }
  }
  std::string data = d.str();
  while (!data.empty() && data.back() == ' ') data.pop_back();
  return data;
}

void writeSvg(std::ostream& out, const PathEvents& events) {
  Bounds b = boundsOf(events);
  // Without points the sides are still infinite and would end up in the view box.
  if (b.empty()) b = Bounds{0, 0, 1, 1};
  // For a 1000 by 500 outline the margin is 20, giving a 1040 by 540 view box.
  const double margin = std::max(1.0, 0.02 * std::max(b.right - b.left, b.bottom - b.top));
  const double x = b.left - margin, y = b.top - margin;
  const double width = b.right - b.left + 2 * margin, height = b.bottom - b.top + 2 * margin;
  out.precision(9);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << x << ' ' << y << ' ' << width
      << ' ' << height << "\" width=\"" << width << "pt\" height=\"" << height << "pt\">\n"
      << "  <path d=\"" << svgPathData(events) << "\" fill=\"black\" fill-rule=\"nonzero\"/>\n"
      << "</svg>\n";
}

}  // namespace fontdemo
