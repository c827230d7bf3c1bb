/*
 * Turns each step of a glyph outline that ATSUI reports into a call of an event handler in the
 * host program. A callback takes its points apart into x and y doubles and passes them, with the
 * event's position, to one shared template. The template finds the handler for that position in
 * the event table of ATSPathEventsClass and calls it with the object first. The handler's result
 * goes back to ATSUI as the status of the step. The PathEvent values, the order of the event table
 * and the coordinates passed here therefore have to change together.
 */
#include "styles/path_event_callbacks.h"

#include <type_traits>

#include "bridge/class_table.h"
#include "bridge/host_services.h"

namespace {

// Raises the event at the position with the coordinates, already widened to
// doubles, after the object; the handler's declaration has exactly these.
template <typename... Coordinates>
OSStatus RaisePathEvent(void* data, PathEvent position, Coordinates... coordinates) {
  // The handler's type is built from this pack, so a float or an integer slipping in would call
  // the handler with arguments it does not expect. An empty pack passes, which the steps without
  // points rely on.
  static_assert((std::is_same_v<Coordinates, double> && ...), "events take doubles");
  if (data == nullptr) return noErr;
  // Nothing checks this cast: the data given to ATSUI along with the callbacks has to be the path
  // events object itself.
  auto* pathEvents = static_cast<REALobject>(data);
  // The position is a plain index into the event table: kCubicMoveToEvent is 4 and picks the fifth
  // record, CubicMoveTo.
  REALproc handler = REALGetEventInstance(pathEvents, &ATSPathEventsClass.events[position]);
  // An event the program leaves out is no error; noErr lets the outline go on to its next step.
  if (handler == nullptr) return noErr;
  using Handler = int32_t (*)(REALobject, Coordinates...);
  // The stored pointer has no parameter types, so the cast restores them: the object, then one
  // double per coordinate, and a 32-bit integer as result.
  return reinterpret_cast<Handler>(handler)(pathEvents, coordinates...);
}

// Exact: every float is a double.
double X(const Float32Point* point) {
  return static_cast<double>(point->x);
}

double Y(const Float32Point* point) {
  return static_cast<double>(point->y);
}

}  // namespace

OSStatus MyATSCubicMoveToCallback(const Float32Point* point, void* data) {
  return RaisePathEvent(data, kCubicMoveToEvent, X(point), Y(point));
}

OSStatus MyATSCubicLineToCallback(const Float32Point* point, void* data) {
  return RaisePathEvent(data, kCubicLineToEvent, X(point), Y(point));
}

// Six doubles in point order, as CubicCurveTo declares them: x1, y1, x2, y2, x3, y3.
OSStatus MyATSCubicCurveToCallback(const Float32Point* point1, const Float32Point* point2,
                                   const Float32Point* point3, void* data) {
  return RaisePathEvent(data, kCubicCurveToEvent, X(point1), Y(point1), X(point2), Y(point2),
                        X(point3), Y(point3));
}

// No coordinates follow, so the pack is empty and the handler gets the object alone.
OSStatus MyATSCubicClosePathCallback(void* data) {
  return RaisePathEvent(data, kCubicClosePathEvent);
}

OSStatus MyATSQuadraticNewPathCallback(void* data) {
  return RaisePathEvent(data, kQuadraticNewPathEvent);
}

// Passes both ends of the line, where the cubic line step passes only one point.
OSStatus ATSQuadraticLineProcCallback(const Float32Point* point1, const Float32Point* point2,
                                      void* data) {
  return RaisePathEvent(data, kQuadraticLineEvent, X(point1), Y(point1), X(point2), Y(point2));
}

// The control point goes between the two ends, to match CX and CY in the event's declaration.
OSStatus MyATSQuadraticCurveCallback(const Float32Point* point1, const Float32Point* controlPoint,
                                     const Float32Point* point2, void* data) {
  return RaisePathEvent(data, kQuadraticCurveEvent, X(point1), Y(point1), X(controlPoint),
                        Y(controlPoint), X(point2), Y(point2));
}

OSStatus MyATSQuadraticClosePathCallback(void* data) {
  return RaisePathEvent(data, kQuadraticClosePathEvent);
}
