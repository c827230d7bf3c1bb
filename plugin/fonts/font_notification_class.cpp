// ATSFontNotificationVXN: tells the program when the set of fonts changes.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSFontNotificationClass = REALPlainClass("ATSFontNotificationVXN", 12);
