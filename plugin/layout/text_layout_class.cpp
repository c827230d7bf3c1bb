// ATSUTextLayoutVXN: an ATSUI text layout over the program's text.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSUTextLayoutClass = REALPlainClass("ATSUTextLayoutVXN", 20);
