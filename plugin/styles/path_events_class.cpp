// ATSPathEventsVXN: receives a glyph outline as a series of path events. The
// object holds nothing; the program implements the events it wants.
#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "styles/path_event_callbacks.h"

namespace {

void ATSPathEventsConstructor(REALobject) {}
void ATSPathEventsDestructor(REALobject) {}

// In the order of PathEvent: the callbacks find their event by position.
REALevent ATSPathEventsEvents[] = {
    {"QuadraticNewPath as integer", 0},
    {"QuadraticLine(x1 as double, y1 as double, x2 as double, y2 as double) as integer", 0},
    {"QuadraticCurve(x1 as double, y1 as double, CX as double, CY as double, x2 as double, y2 as "
     "double) as integer",
     0},
    {"QuadraticClosePath as integer", 0},
    {"CubicMoveTo(x as double, y as double) as integer", 0},
    {"CubicLineTo(x as double, y as double) as integer", 0},
    {"CubicCurveTo(x1 as double, y1 as double, x2 as double, y2 as double, x3 as double, y3 as "
     "double) as integer",
     0},
    {"CubicClosePath as integer", 0},
};
static_assert(CountOf(ATSPathEventsEvents) == kPathEventCount, "one record per path event");

// The block holds nothing the system uses.
constexpr int32_t kPathEventsBlockSize = 1;

REALclassDefinition MakePathEventsClass() {
  REALclassDefinition definition = REALPlainClass("ATSPathEventsVXN", kPathEventsBlockSize);
  definition.constructor = ATSPathEventsConstructor;
  definition.destructor = ATSPathEventsDestructor;
  SetEvents(definition, ATSPathEventsEvents);
  return definition;
}

}  // namespace

REALclassDefinition ATSPathEventsClass = MakePathEventsClass();
