/*
 * Attaches one recording handler per event name to a path-events object, all appending to the same
 * shared list, so events of different kinds keep their order of arrival.
 */
#include "path_recording.h"

namespace fontdemo {
namespace {

const char* const kEventNames[] = {
    "QuadraticNewPath", "QuadraticLine", "QuadraticCurve", "QuadraticClosePath",
    "CubicMoveTo",      "CubicLineTo",   "CubicCurveTo",   "CubicClosePath",
};

}  // namespace

void recordPathEvents(host::Object& pathEvents, const std::shared_ptr<PathEvents>& events) {
  for (const char* name : kEventNames) {
    // The captured name points to a string literal, so it stays valid however long the handler
    // lives.
    pathEvents.on(name, [events, name](host::Object&, const std::vector<host::Value>& args) {
      PathEvent event{name, {}};
      for (const host::Value& v : args) event.coordinates.push_back(v.asDouble());
      events->push_back(std::move(event));
      return host::Value(0);
    });
  }
}

}  // namespace fontdemo
