#include "outline_reference.h"

#include <stdexcept>

namespace outline_reference {
namespace {

enum Kind { kOn, kConic, kCubic };

struct Node {
  Point point;
  Kind kind;
};

Kind kindOf(char tag) {
  switch (FT_CURVE_TAG(tag)) {
    case FT_CURVE_TAG_ON:
      return kOn;
    case FT_CURVE_TAG_CONIC:
      return kConic;
    default:
      return kCubic;
  }
}

// The contour as a cycle of nodes, with the implied on-curve midpoint put
// between every two conic controls that follow each other (around the end).
std::vector<Node> expanded(const FT_Outline& outline, int first, int last) {
  std::vector<Node> nodes;
  for (int i = first; i <= last; ++i) {
    const Node node{{double(outline.points[i].x), double(outline.points[i].y)},
                    kindOf(outline.tags[i])};
    if (!nodes.empty() && nodes.back().kind == kConic && node.kind == kConic) {
      const Point a = nodes.back().point, b = node.point;
      nodes.push_back({{(a.x + b.x) / 2, (a.y + b.y) / 2}, kOn});
    }
    nodes.push_back(node);
  }
  if (nodes.size() > 1 && nodes.back().kind == kConic && nodes.front().kind == kConic) {
    const Point a = nodes.back().point, b = nodes.front().point;
    nodes.push_back({{(a.x + b.x) / 2, (a.y + b.y) / 2}, kOn});
  }
  return nodes;
}

}  // namespace

std::vector<Segment> segmentsOf(const FT_Outline& outline) {
  std::vector<Segment> segments;
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const int last = outline.contours[c];
    const std::vector<Node> nodes = expanded(outline, first, last);
    first = last + 1;
    const size_t n = nodes.size();
    // Begin at the contour's first point when it is on the curve, else at the
    // on-curve node before it (the last point, or the implied midpoint).
    size_t start = 0;
    for (size_t tried = 0; nodes[start].kind != kOn; ++tried) {
      if (tried == n) throw std::runtime_error("a contour without an on-curve point");
      start = (start + n - 1) % n;
    }
    segments.push_back({'M', {nodes[start].point}});
    for (size_t step = 1; step <= n;) {
      const Node& node = nodes[(start + step) % n];
      if (node.kind == kOn) {
        segments.push_back({'L', {node.point}});
        step += 1;
      } else if (node.kind == kConic) {
        segments.push_back({'Q', {node.point, nodes[(start + step + 1) % n].point}});
        step += 2;
      } else {
        segments.push_back({'C',
                            {node.point, nodes[(start + step + 1) % n].point,
                             nodes[(start + step + 2) % n].point}});
        step += 3;
      }
    }
  }
  return segments;
}

}  // namespace outline_reference
