// A glyph outline as the path events of an ATSPathEventsVXN object deliver it:
// each event's name as declared and its coordinates, in order.
#pragma once

#include <host/host.h>

#include <memory>
#include <string>
#include <vector>

namespace fontdemo {

struct PathEvent {
  std::string name;  // "CubicMoveTo", "QuadraticCurve", ...
  std::vector<double> coordinates;
};

using PathEvents = std::vector<PathEvent>;

// Handles all eight events of the object by appending them to events; every
// handler answers 0, so the walk runs to its end.
void recordPathEvents(host::Object& pathEvents, const std::shared_ptr<PathEvents>& events);

}  // namespace fontdemo
