// ATSUTabVXN: one tab stop of a text layout.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSUTabClass = REALPlainClass("ATSUTabVXN", 8, /*flags=*/4);
