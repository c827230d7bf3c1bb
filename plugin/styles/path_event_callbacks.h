// The outline callbacks handed to ATSUI. The callback data is the
// ATSPathEventsVXN object; each step raises the object's matching event and
// answers the handler's result, or 0 when the program has no handler for it.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

// Positions in ATSPathEventsVXN's event table.
enum PathEvent {
  kQuadraticNewPathEvent = 0,
  kQuadraticLineEvent = 1,
  kQuadraticCurveEvent = 2,
  kQuadraticClosePathEvent = 3,
  kCubicMoveToEvent = 4,
  kCubicLineToEvent = 5,
  kCubicCurveToEvent = 6,
  kCubicClosePathEvent = 7,
  kPathEventCount = 8
};

OSStatus MyATSCubicMoveToCallback(const Float32Point* point, void* data);
OSStatus MyATSCubicLineToCallback(const Float32Point* point, void* data);
OSStatus MyATSCubicCurveToCallback(const Float32Point* point1, const Float32Point* point2,
                                   const Float32Point* point3, void* data);
OSStatus MyATSCubicClosePathCallback(void* data);

OSStatus MyATSQuadraticNewPathCallback(void* data);
OSStatus ATSQuadraticLineProcCallback(const Float32Point* point1, const Float32Point* point2,
                                      void* data);
OSStatus MyATSQuadraticCurveCallback(const Float32Point* point1, const Float32Point* controlPoint,
                                     const Float32Point* point2, void* data);
OSStatus MyATSQuadraticClosePathCallback(void* data);
