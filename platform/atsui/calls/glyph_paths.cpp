// Glyph outlines walked through the program's callbacks, as cubic or as
// quadratic curves whatever the font's own kind. The outline is read first
// and walked after, so a callback may call ATSUI again, even for the same
// font.
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeGlyphs.h>
#include <PlatformTestControls.h>

#include "atsui/outlines/glyph_outline.h"

using namespace platform::atsui;

namespace {

// Cubic outlines (CFF) walked as quadratics: what the published ATSUI does for
// them is not documented, so each cubic becomes quadratics within 1/64 point.
constexpr double kQuadraticTolerance = 1.0 / 64.0;

// Narrows to single precision only as points are handed to a callback; the curve conversions work
// on the CurvePoint values.
Float32Point toFloat32(CurvePoint point) {
  return Float32Point{static_cast<Float32>(point.x), static_cast<Float32>(point.y)};
}

// Adapts the cubic callbacks to the segment and close calls that walk makes. Every callback gets
// the same data pointer.
struct CubicWalk {
  ATSCubicMoveToUPP moveTo;
  ATSCubicLineToUPP lineTo;
  ATSCubicCurveToUPP curveTo;
  ATSCubicClosePathUPP closePath;
  void* data;

  OSStatus close() const { return closePath(data); }

  // The current point matters only for a quadratic, whose conversion needs its start; the cubic
  // callbacks are not told where a line or curve begins.
  OSStatus segment(CurvePoint from, const OutlineSegment& segment) const {
    const CurvePoint* points = segment.points;
    switch (segment.kind) {
      case SegmentKind::Move: {
        const Float32Point to = toFloat32(points[0]);
        return moveTo(&to, data);
      }
      case SegmentKind::Line: {
        const Float32Point to = toFloat32(points[0]);
        return lineTo(&to, data);
      }
      case SegmentKind::Quadratic: {
        // Raising the degree keeps the curve's shape: along one axis, a quadratic from 0 with
        // control 3 and end 6 is the cubic with controls 2 and 4.
        const CubicControls controls = elevateQuadratic(from, points[0], points[1]);
        return curve(controls.first, controls.second, points[1]);
      }
      case SegmentKind::Cubic:
        return curve(points[0], points[1], points[2]);
    }
    return noErr;
  }

  // The callback gets pointers to locals, so the points are valid only during the call.
  OSStatus curve(CurvePoint control1, CurvePoint control2, CurvePoint end) const {
    const Float32Point c1 = toFloat32(control1), c2 = toFloat32(control2), to = toFloat32(end);
    return curveTo(&c1, &c2, &to, data);
  }
};

// The quadratic counterpart of CubicWalk, with the same two calls for walk. Its line and curve
// callbacks take their start point explicitly, so the current point is needed for each of them.
struct QuadraticWalk {
  ATSQuadraticNewPathUPP newPath;
  ATSQuadraticLineUPP line;
  ATSQuadraticCurveUPP curve;
  ATSQuadraticClosePathUPP closePath;
  void* data;

  OSStatus close() const { return closePath(data); }

  OSStatus segment(CurvePoint from, const OutlineSegment& segment) const {
    const CurvePoint* points = segment.points;
    switch (segment.kind) {
      // The new-path callback gets no point; the program learns where the contour starts from the
      // first line or curve in it.
      case SegmentKind::Move:
        return newPath(data);
      case SegmentKind::Line: {
        const Float32Point start = toFloat32(from), end = toFloat32(points[0]);
        return line(&start, &end, data);
      }
      case SegmentKind::Quadratic:
        return quadratic(from, points[0], points[1]);
      case SegmentKind::Cubic:
        // One cubic may become several callbacks. The pieces are computed before the loop runs, so
        // moving the start along from piece to piece does not affect the approximation.
        for (const QuadraticPiece& piece :
             approximateCubic(from, points[0], points[1], points[2], kQuadraticTolerance)) {
          // A nonzero result skips the remaining pieces and passes up to walk, which then stops
          // too.
          if (OSStatus stop = quadratic(from, piece.control, piece.end)) return stop;
          from = piece.end;
        }
        return noErr;
    }
    return noErr;
  }

  OSStatus quadratic(CurvePoint start, CurvePoint control, CurvePoint end) const {
    const Float32Point p1 = toFloat32(start), c = toFloat32(control), p2 = toFloat32(end);
    return curve(&p1, &c, &p2, data);
  }
};

// Gives the point where the next segment begins. The end is the last point its kind uses, so this
// must agree with how both walks index the points.
CurvePoint endOf(const OutlineSegment& segment) {
  switch (segment.kind) {
    case SegmentKind::Quadratic:
      return segment.points[1];
    case SegmentKind::Cubic:
      return segment.points[2];
    default:
      return segment.points[0];
  }
}

// Every contour is closed after its last segment. The first nonzero result
// of a callback ends the walk.
template <class Walk>
OSStatus walk(const std::vector<OutlineSegment>& outline, const Walk& callbacks) {
  // Both walks ignore the current point on a move, so it first matters for the segment after one.
  CurvePoint current;
  bool open = false;
  for (const OutlineSegment& segment : outline) {
    // A move closes the contour before it, and the return below closes the last one. Move, line,
    // move, line thus reaches the callbacks as move, line, close, move, line, close. When a
    // callback stops the walk, no close follows.
    if (segment.kind == SegmentKind::Move && open) {
      if (OSStatus stop = callbacks.close()) return stop;
    }
    if (OSStatus stop = callbacks.segment(current, segment)) return stop;
    current = endOf(segment);
    open = true;
  }
  // An outline without segments makes no callback at all and succeeds.
  return open ? callbacks.close() : OSStatus{noErr};
}

// The callbacks' result goes to the program both ways: in *oCallbackResult,
// and as the function's status, since the walk did not complete.
template <class Walk>
OSStatus walkGlyph(ATSUStyle style, GlyphID glyph, const Walk& callbacks,
                   OSStatus* oCallbackResult) {
  std::vector<OutlineSegment> outline;
  // A load failure is no callback's result, so it is returned without touching *oCallbackResult,
  // which still holds the noErr its caller stored.
  if (OSStatus failed = loadGlyphOutline(style, glyph, &outline)) return failed;
  const OSStatus result = walk(outline, callbacks);
  if (oCallbackResult != nullptr) *oCallbackResult = result;
  return result;
}

}  // namespace

extern "C" {

OSStatus ATSUGlyphGetCubicPaths(ATSUStyle iATSUStyle, GlyphID iGlyphID,
                                ATSCubicMoveToUPP iMoveToProc, ATSCubicLineToUPP iLineToProc,
                                ATSCubicCurveToUPP iCurveToProc,
                                ATSCubicClosePathUPP iClosePathProc, void* iCallbackDataPtr,
                                OSStatus* oCallbackResult) {
  // Set before anything can fail, so that after an error from outside the callbacks the program
  // reads noErr here and can tell the two cases apart.
  if (oCallbackResult != nullptr) *oCallbackResult = noErr;
  if (OSStatus forced = PlatformForcedStatus("ATSUGlyphGetCubicPaths")) return forced;
  // All four are required up front, whatever segments the glyph turns out to have.
  if (iMoveToProc == nullptr || iLineToProc == nullptr || iCurveToProc == nullptr ||
      iClosePathProc == nullptr) {
    return paramErr;
  }
  // The initialiser follows the field order of CubicWalk, so the two must be changed together.
  const CubicWalk callbacks{iMoveToProc, iLineToProc, iCurveToProc, iClosePathProc,
                            iCallbackDataPtr};
  return walkGlyph(iATSUStyle, iGlyphID, callbacks, oCallbackResult);
}

OSStatus ATSUGlyphGetQuadraticPaths(ATSUStyle iATSUStyle, GlyphID iGlyphID,
                                    ATSQuadraticNewPathUPP iNewPathProc,
                                    ATSQuadraticLineUPP iLineProc, ATSQuadraticCurveUPP iCurveProc,
                                    ATSQuadraticClosePathUPP iClosePathProc, void* iCallbackDataPtr,
                                    OSStatus* oCallbackResult) {
  // As in the cubic call, this comes before the first return, so the result is defined on every
  // path.
  if (oCallbackResult != nullptr) *oCallbackResult = noErr;
  if (OSStatus forced = PlatformForcedStatus("ATSUGlyphGetQuadraticPaths")) return forced;
  // Checked before the outline is loaded, so a missing callback is reported even for a glyph that
  // could not be loaded.
  if (iNewPathProc == nullptr || iLineProc == nullptr || iCurveProc == nullptr ||
      iClosePathProc == nullptr) {
    return paramErr;
  }
  const QuadraticWalk callbacks{iNewPathProc, iLineProc, iCurveProc, iClosePathProc,
                                iCallbackDataPtr};
  // Shares walkGlyph with the cubic call, so closing, stopping and reporting are the same for
  // both.
  return walkGlyph(iATSUStyle, iGlyphID, callbacks, oCallbackResult);
}

}  // extern "C"
