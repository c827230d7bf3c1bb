/*
 * Turns the tagged points of a FreeType outline into move, line, quadratic and cubic segments.
 * Each contour is checked against the point count, then walked once from a chosen start point,
 * with a conic control held back until the next point shows where its curve ends. A malformed
 * contour stops the work and takes back what was appended for the whole outline.
 */
#include "atsui/outlines/outline_contours.h"

#include <algorithm>
#include <initializer_list>

namespace platform::atsui {
namespace {

enum class PointKind { On, Conic, Cubic };

PointKind kindOf(char tag) {
  // The macro keeps only the low bits that give the kind; a tag can carry other flags above them.
  switch (FT_CURVE_TAG(tag)) {
    case FT_CURVE_TAG_ON:
      return PointKind::On;
    case FT_CURVE_TAG_CONIC:
      return PointKind::Conic;
    default:
      return PointKind::Cubic;
  }
}

CurvePoint midpoint(CurvePoint a, CurvePoint b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

class ContourWalk {
 public:
  ContourWalk(const FT_Outline& outline, double scale, std::vector<OutlineSegment>* segments)
      : outline_(outline), scale_(scale), segments_(segments) {}

  // Points first to last (inclusive) form one closed contour.
  bool walk(int first, int last) {
    int from = first;
    CurvePoint start = at(first);
    switch (kindOf(outline_.tags[first])) {
      case PointKind::Cubic:
        return false;  // a contour cannot start between two cubic controls
      case PointKind::On:
        // The Move already covers this point, so the loop begins at the next one.
        ++from;
        break;
      case PointKind::Conic:
        if (kindOf(outline_.tags[last]) == PointKind::On) {
          // The contour starts at its last point, which then leaves the loop so that it is not
          // drawn twice. The first point is still visited, as a control.
          start = at(last);
          --last;
        } else {
          // Both ends are off the curve, so the start is the point implied between them: (0, 0)
          // and (10, 4) give (5, 2).
          start = midpoint(at(first), at(last));
        }
        break;
    }
    add(SegmentKind::Move, {start});

    CurvePoint control;  // a pending conic control point, when hasControl
    bool hasControl = false;
    for (int i = from; i <= last; ++i) {
      const CurvePoint point = at(i);
      switch (kindOf(outline_.tags[i])) {
        case PointKind::On:
          if (hasControl) {
            add(SegmentKind::Quadratic, {control, point});
            hasControl = false;
          } else {
            add(SegmentKind::Line, {point});
          }
          break;
        case PointKind::Conic:
          // Between two off-curve points lies the implied on-curve one.
          if (hasControl) add(SegmentKind::Quadratic, {control, midpoint(control, point)});
          // This control now waits for its end: the next on-curve point, the midpoint to the next
          // conic, or the contour's start.
          control = point;
          hasControl = true;
          break;
        case PointKind::Cubic: {
          // Cubic controls come in pairs and cannot follow a waiting conic. The bound is tested
          // before the next tag is read.
          if (hasControl || i + 1 > last || kindOf(outline_.tags[i + 1]) != PointKind::Cubic) {
            return false;
          }
          // When the second control is the contour's last point, the curve ends at the start and
          // no closing line is needed.
          const bool closes = i + 2 > last;
          add(SegmentKind::Cubic, {point, at(i + 1), closes ? start : at(i + 2)});
          if (closes) return true;
          // Together with the loop's own step, this passes the second control and the end point.
          i += 2;
          break;
        }
      }
    }
    if (hasControl) {
      add(SegmentKind::Quadratic, {control, start});
    } else {
      add(SegmentKind::Line, {start});
    }
    return true;
  }

 private:
  CurvePoint at(int index) const {
    const FT_Vector& v = outline_.points[index];
    // Fonts measure y upward; the published paths run downward.
    return {static_cast<double>(v.x) * scale_, -static_cast<double>(v.y) * scale_};
  }

  void add(SegmentKind kind, std::initializer_list<CurvePoint> points) {
    OutlineSegment segment{kind, {}};
    std::copy(points.begin(), points.end(), segment.points);
    segments_->push_back(segment);
  }

  const FT_Outline& outline_;
  double scale_;
  std::vector<OutlineSegment>* segments_;
};

}  // namespace

bool appendOutlineSegments(const FT_Outline& outline, double scale,
                           std::vector<OutlineSegment>* segments) {
  // Segments the caller already had lie below this mark and survive a failure.
  const size_t before = segments->size();
  ContourWalk walk(outline, scale, segments);
  int first = 0;
  for (int contour = 0; contour < outline.n_contours; ++contour) {
    const int last = outline.contours[contour];
    // Each entry is the index of a contour's last point: ends 3 and 7 mean points 0 to 3 and 4 to
    // 7. The tests run before the walk so that it reads no point outside the outline.
    if (last < first || last >= outline.n_points || !walk.walk(first, last)) {
      segments->resize(before);
      return false;
    }
    first = last + 1;
  }
  return true;
}

}  // namespace platform::atsui
