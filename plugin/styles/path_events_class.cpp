// ATSPathEventsVXN: receives a glyph outline as a series of path events.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSPathEventsClass = REALPlainClass("ATSPathEventsVXN", 1);
